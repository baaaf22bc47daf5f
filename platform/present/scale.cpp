// The nearest-neighbour scaler's plan and run, the pixel layouts' decoding and encoding,
// and the scalar row kernels that the SSE2 and AVX2 ones must match byte for byte.
#include "platform/present/scale.h"
#include "platform/present/scale_versions.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Centre sampling: target index i takes the source index under its centre,
// floor((2i + 1) * src / (2 * dst)). At a whole factor k that is i / k exactly.
std::uint32_t source_under(int i, int src, int dst)
{
    // Formed in 64 bits so that large sizes cannot overflow. From 320 to 480, targets 0, 1, 2 and
    // 3 take sources 0, 1, 1 and 2. For i below dst the result stays below src, so it can index a
    // source line directly.
    const std::uint64_t centre =
        (2u * static_cast<std::uint64_t>(i) + 1u) * static_cast<std::uint64_t>(src);
    return static_cast<std::uint32_t>(centre / (2u * static_cast<std::uint64_t>(dst)));
}

// Writes by index, so map must already hold dst entries.
void fill_map(std::vector<std::uint32_t>& map, int src, int dst)
{
    for (int i = 0; i < dst; ++i) {
        map[static_cast<std::size_t>(i)] = source_under(i, src, dst);
    }
}

// Read byte by byte, low byte first, so p needs no alignment and the host's byte order does not
// matter.
std::uint32_t load16(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}

// v must be at most 31; the top bits fill the low ones, so 31 gives 255 and 16 gives 132.
std::uint32_t widen5(std::uint32_t v) { return v << 3 | v >> 2; }

std::uint32_t widen6(std::uint32_t v) { return v << 2 | v >> 4; }

// Converts at source width, before expansion, so a pixel that is repeated across many target
// columns is decoded and encoded only once per line.
void convert_line(const ScalePlan& plan, const std::uint8_t* src, std::uint8_t* out)
{
    const std::uint32_t src_bytes = screen_layout_info(plan.src_layout).bytes_per_pixel;
    const std::uint32_t dst_bytes = screen_layout_info(plan.dst_layout).bytes_per_pixel;
    for (int x = 0; x < plan.src_w; ++x) {
        scale_encode(plan.dst_layout, scale_decode(plan.src_layout, src + x * src_bytes),
                     out + x * dst_bytes);
    }
}

// Pixels of 2 or 3 bytes; no SIMD version, as screens of those depths are rare.
template <std::size_t Bytes>
void expand_bytes(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* runs,
                  int src_count)
{
    // A run of 0 drops its source pixel, which is how a shrinking plan skips columns.
    for (int i = 0; i < src_count; ++i) {
        for (int k = 0; k < runs[i]; ++k) {
            std::memcpy(dst, src + static_cast<std::size_t>(i) * Bytes, Bytes);
            dst += Bytes;
        }
    }
}

// How many target columns fall on each source column; false when one gets more than 255.
bool fill_runs(std::vector<std::uint8_t>& runs, int src, int dst)
{
    // The runs add up to dst, so expanding a line by them writes exactly dst pixels. From 3 to 5
    // columns they are 2, 1, 2; when shrinking, some are 0.
    std::fill(runs.begin(), runs.end(), 0);
    for (int i = 0; i < dst; ++i) {
        std::uint8_t& run = runs[source_under(i, src, dst)];
        // One more would wrap the byte to 0 and lose 256 columns, so the plan is refused instead.
        if (run == 255) {
            return false;
        }
        ++run;
    }
    return true;
}

void expand_line(const ScalePlan& plan, const ScaleKernels& kernels, std::uint8_t* dst,
                 const std::uint8_t* src)
{
    switch (screen_layout_info(plan.dst_layout).bytes_per_pixel) {
    case 4: {
        auto* out = reinterpret_cast<std::uint32_t*>(dst);
        const auto* in = reinterpret_cast<const std::uint32_t*>(src);
        // A nonzero factor means every run has that same length, so the run table need not be
        // read. The 2- and 3-byte cases below use the runs even at a whole factor.
        if (plan.factor != 0) {
            kernels.expand_by(out, in, plan.src_w, plan.factor);
        } else {
            kernels.expand_runs(out, in, plan.runs.data(), plan.src_w);
        }
        break;
    }
    case 3: expand_bytes<3>(dst, src, plan.runs.data(), plan.src_w); break;
    case 2: expand_bytes<2>(dst, src, plan.runs.data(), plan.src_w); break;
    default: break;
    }
}

}  // namespace

// Tries the full width first and falls back to the full height when that is too tall. For 320x200
// in 1920x1080, the full width would need 1200 lines, so the height becomes 1080, the width 1728
// and the left margin 96.
ScaleRect scale_fit_aspect(int src_w, int src_h, int area_w, int area_h)
{
    if (src_w <= 0 || src_h <= 0 || area_w <= 0 || area_h <= 0) {
        return ScaleRect{0, 0, 0, 0};
    }
    long long w = area_w;
    long long h = static_cast<long long>(area_w) * src_h / src_w;
    if (h > area_h) {
        h = area_h;
        w = static_cast<long long>(area_h) * src_w / src_h;
    }
    // Extreme proportions can round a side down to 0; at least one pixel is kept.
    w = std::max(1LL, w);
    h = std::max(1LL, h);
    return ScaleRect{static_cast<int>((area_w - w) / 2), static_cast<int>((area_h - h) / 2),
                     static_cast<int>(w), static_cast<int>(h)};
}

ScaleRect scale_fit_integer(int src_w, int src_h, int area_w, int area_h)
{
    if (src_w <= 0 || src_h <= 0 || area_w <= 0 || area_h <= 0) {
        return ScaleRect{0, 0, 0, 0};
    }
    // No whole factor fits, so the picture takes the whole area and its proportions are not kept.
    // Past this point n is at least 1.
    if (area_w < src_w || area_h < src_h) {
        return ScaleRect{0, 0, area_w, area_h};
    }
    // The tighter direction decides: 320x200 in 1000x700 gives n = 3, so 960x600 at 20, 50.
    const int n = std::min(area_w / src_w, area_h / src_h);
    const int w = n * src_w;
    const int h = n * src_h;
    return ScaleRect{(area_w - w) / 2, (area_h - h) / 2, w, h};
}

ScaleRect scale_rect_to(const ScaleRect& r, int from_w, int from_h, int to_w, int to_h)
{
    if (from_w <= 0 || from_h <= 0 || (from_w == to_w && from_h == to_h)) {
        return r;
    }
    const auto sx = [&](int v) {
        return static_cast<int>(static_cast<long long>(v) * to_w / from_w);
    };
    const auto sy = [&](int v) {
        return static_cast<int>(static_cast<long long>(v) * to_h / from_h);
    };
    // Edges are scaled and the sizes taken from their differences, so rectangles that touch still
    // touch afterwards. Going from width 3 to 5, three columns of width 1 become 1, 2 and 2 wide;
    // scaling each width alone would give 1, 1 and 1 and leave gaps.
    return ScaleRect{sx(r.x), sy(r.y), sx(r.x + r.w) - sx(r.x), sy(r.y + r.h) - sy(r.y)};
}

// The common form has blue in the low byte, then green, then red. Only xrgb8888 fills the top
// byte, with its own fourth byte; the other layouts leave it 0.
std::uint32_t scale_decode(ScreenLayout layout, const std::uint8_t* p)
{
    switch (layout) {
    case ScreenLayout::xrgb8888: return load16(p) | load16(p + 2) << 16;
    case ScreenLayout::bgr24:
        return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
               static_cast<std::uint32_t>(p[2]) << 16;
    case ScreenLayout::rgb565: {
        // For example, 0x8410 splits into 16, 32 and 16, which widen to 132, 130 and 132, giving
        // 0x848284.
        const std::uint32_t w = load16(p);
        return widen5(w >> 11) << 16 | widen6((w >> 5) & 63u) << 8 | widen5(w & 31u);
    }
    case ScreenLayout::rgb555: {
        const std::uint32_t w = load16(p);
        return widen5((w >> 10) & 31u) << 16 | widen5((w >> 5) & 31u) << 8 | widen5(w & 31u);
    }
    case ScreenLayout::none: break;
    }
    return 0;
}

void scale_encode(ScreenLayout layout, std::uint32_t v, std::uint8_t* p)
{
    std::uint32_t word = 0;
    switch (layout) {
    // The fourth byte is written first, then the three bytes shared with bgr24; falling through is
    // intended.
    case ScreenLayout::xrgb8888: p[3] = static_cast<std::uint8_t>(v >> 24); [[fallthrough]];
    case ScreenLayout::bgr24:
        p[0] = static_cast<std::uint8_t>(v);
        p[1] = static_cast<std::uint8_t>(v >> 8);
        p[2] = static_cast<std::uint8_t>(v >> 16);
        return;
    case ScreenLayout::rgb565:
        // Each channel loses its low bits without rounding. Widened values come back unchanged, as
        // their original bits are on top: 0x848284 gives 0x8000 | 0x0400 | 0x0010 = 0x8410.
        word = ((v >> 8) & 0xF800u) | ((v >> 5) & 0x07E0u) | ((v >> 3) & 0x001Fu);
        break;
    case ScreenLayout::rgb555:
        word = ((v >> 9) & 0x7C00u) | ((v >> 6) & 0x03E0u) | ((v >> 3) & 0x001Fu);
        break;
    case ScreenLayout::none: return;
    }
    p[0] = static_cast<std::uint8_t>(word);
    p[1] = static_cast<std::uint8_t>(word >> 8);
}

// dst must have room for src_count * factor pixels.
void scale_expand_by_scalar(std::uint32_t* dst, const std::uint32_t* src, int src_count, int factor)
{
    for (int i = 0; i < src_count; ++i) {
        const std::uint32_t v = src[i];
        for (int k = 0; k < factor; ++k) {
            *dst++ = v;
        }
    }
}

void scale_expand_runs_scalar(std::uint32_t* dst, const std::uint32_t* src,
                              const std::uint8_t* runs, int src_count)
{
    for (int i = 0; i < src_count; ++i) {
        const std::uint32_t v = src[i];
        for (int k = 0; k < runs[i]; ++k) {
            *dst++ = v;
        }
    }
}

// Returns 1 when the plan can be run, else 0. Arguments refused by the first check leave the plan
// as it was; later failures set src_w to 0 after the tables may have changed.
int scale_plan(ScalePlan* plan, int src_w, int src_h, ScreenLayout src_layout, int dst_w, int dst_h,
               ScreenLayout dst_layout)
{
    if (src_w <= 0 || src_h <= 0 || dst_w <= 0 || dst_h <= 0 ||
        screen_layout_info(src_layout).bytes_per_pixel == 0 ||
        screen_layout_info(dst_layout).bytes_per_pixel == 0) {
        return 0;
    }
    try {
        plan->runs.resize(static_cast<std::size_t>(src_w));
        plan->rows.resize(static_cast<std::size_t>(dst_h));
        plan->line.resize(static_cast<std::size_t>(src_w));
        plan->wide.resize(static_cast<std::size_t>(dst_w) + SCALE_SLACK);
    } catch (const std::bad_alloc&) {
        plan->src_w = 0;
        return 0;
    }
    plan->src_w = src_w;
    plan->src_h = src_h;
    plan->src_layout = src_layout;
    plan->dst_w = dst_w;
    plan->dst_h = dst_h;
    plan->dst_layout = dst_layout;
    const int k = dst_w / src_w;
    // Both directions must share the factor: 320x200 to 640x400 gives 2, but to 640x480 gives 0.
    // When shrinking in width k is 0, which also selects the runs.
    plan->factor = dst_w == k * src_w && dst_h == k * src_h ? k : 0;
    plan->stream = static_cast<std::size_t>(dst_w) * static_cast<std::size_t>(dst_h) *
                       screen_layout_info(dst_layout).bytes_per_pixel >=
                   SCALE_STREAM_BYTES;
    // Rows are kept as a source index per target line, columns as a repeat count per source pixel,
    // because lines are looked up while pixels are expanded in sequence.
    fill_map(plan->rows, src_h, dst_h);
    if (!fill_runs(plan->runs, src_w, dst_w)) {
        plan->src_w = 0;
        return 0;
    }
    return 1;
}

void scale_run(ScalePlan* plan, const ScaleKernels& kernels, std::uint8_t* dst,
               std::ptrdiff_t dst_pitch, const std::uint8_t* src, std::ptrdiff_t src_pitch)
{
    scale_run_rows(plan, kernels, 0, plan->dst_h, dst, dst_pitch, src, src_pitch);
}

void scale_run_rows(ScalePlan* plan, const ScaleKernels& kernels, int first, int count,
                    std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                    std::ptrdiff_t src_pitch)
{
    const bool convert = plan->src_layout != plan->dst_layout;
    auto* converted = reinterpret_cast<std::uint8_t*>(plan->line.data());
    auto* finished = reinterpret_cast<std::uint8_t*>(plan->wide.data());
    const std::size_t line_bytes = static_cast<std::size_t>(plan->dst_w) *
                                   screen_layout_info(plan->dst_layout).bytes_per_pixel;
    for (int y = first; y < first + count; ++y) {
        const std::uint32_t row = plan->rows[static_cast<std::size_t>(y)];
        // Target lines of the same source line are the same line: made once, in the cache.
        if (y == first || row != plan->rows[static_cast<std::size_t>(y) - 1]) {
            const std::uint8_t* line = src + static_cast<std::ptrdiff_t>(row) * src_pitch;
            if (convert) {
                convert_line(*plan, line, converted);
                line = converted;
            }
            expand_line(*plan, kernels, finished, line);
        }
        // Counted from first, as dst starts at the band and not at the whole picture.
        std::uint8_t* out = dst + static_cast<std::ptrdiff_t>(y - first) * dst_pitch;
        if (plan->stream) {
            kernels.stream_line(out, finished, line_bytes);
        } else {
            std::memcpy(out, finished, line_bytes);
        }
    }
    // Called once per band, after its last line, and only when lines went through stream_line.
    if (plan->stream) {
        kernels.stream_end();
    }
}

void scale_stream_line_scalar(std::uint8_t* dst, const std::uint8_t* src, std::size_t bytes)
{
    std::memcpy(dst, src, bytes);
}

// The scalar line copy is a plain memcpy, so there is nothing to finish.
void scale_stream_end_scalar() {}
