// The window-surface presenter's scaler: where the picture goes, its row kernels at every
// level against the scalar ones, whole scalings against a plain per-pixel reference over
// a table of sizes and layouts (whole and in bands) with canaries around the target, and
// the layouts' pixels.
#include "platform/present/scale.h"
#include "platform/present/scale_versions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "display/convert/convert.h"
#include "display/convert/convert_versions.h"
#include "support/biased_pixels.h"

namespace {

constexpr std::uint8_t CANARY = 0xA5;
constexpr int GUARD = 16;  // canary pixels left and right of the target, lines above and below

// The levels that this build runs here; scale_kernels_for gives a lower table for the others.
std::vector<SimdLevel> levels()
{
    std::vector<SimdLevel> out;
    for (SimdLevel l : {SimdLevel::scalar, SimdLevel::sse2, SimdLevel::avx2}) {
        if (static_cast<int>(l) <= static_cast<int>(simd_supported())) {
            out.push_back(l);
        }
    }
    return out;
}

struct FitCase {
    int src_w, src_h, area_w, area_h;
    ScaleRect aspect, integer;
};

TEST(ScaleFit, CentresTheLargestAspectAndWholeMultiple)
{
    const FitCase cases[] = {
        {320, 240, 1920, 1080, {240, 0, 1440, 1080}, {320, 60, 1280, 960}},  // bars left, right
        {320, 240, 640, 480, {0, 0, 640, 480}, {0, 0, 640, 480}},            // exact
        {320, 240, 960, 1000, {0, 140, 960, 720}, {0, 140, 960, 720}},       // bars above, below
        {320, 240, 1000, 500, {167, 0, 666, 500}, {180, 10, 640, 480}},      // both axes left over
        {320, 240, 319, 240, {0, 0, 319, 239}, {0, 0, 319, 240}},            // smaller: stretched
        {320, 240, 100, 600, {0, 262, 100, 75}, {0, 0, 100, 600}},
        {320, 240, 0, 480, {0, 0, 0, 0}, {0, 0, 0, 0}},  // minimised
    };
    for (const FitCase& c : cases) {
        const ScaleRect a = scale_fit_aspect(c.src_w, c.src_h, c.area_w, c.area_h);
        const ScaleRect n = scale_fit_integer(c.src_w, c.src_h, c.area_w, c.area_h);
        SCOPED_TRACE(testing::Message() << c.area_w << "x" << c.area_h);
        EXPECT_EQ((std::vector<int>{a.x, a.y, a.w, a.h}),
                  (std::vector<int>{c.aspect.x, c.aspect.y, c.aspect.w, c.aspect.h}));
        EXPECT_EQ((std::vector<int>{n.x, n.y, n.w, n.h}),
                  (std::vector<int>{c.integer.x, c.integer.y, c.integer.w, c.integer.h}));
    }
}

// Window coordinates to the pixels of a high-density screen, and back: edges are mapped,
// not sizes, so neighbouring rectangles still meet.
TEST(ScaleFit, RectanglesMapBetweenCoordinateSizesByTheirEdges)
{
    const auto as_list = [](const ScaleRect& r) { return std::vector<int>{r.x, r.y, r.w, r.h}; };
    EXPECT_EQ(as_list(scale_rect_to({10, 20, 300, 200}, 640, 480, 1280, 960)),
              (std::vector<int>{20, 40, 600, 400}));
    EXPECT_EQ(as_list(scale_rect_to({1, 1, 1, 1}, 3, 3, 2, 2)), (std::vector<int>{0, 0, 1, 1}));
    EXPECT_EQ(as_list(scale_rect_to({5, 6, 7, 8}, 0, 480, 1280, 960)),
              (std::vector<int>{5, 6, 7, 8}));  // no window size: left as it is
}

// The kernels against the scalar ones over every tail length, with canaries before the
// line and past the slack that they may write.
bool same_line(const std::vector<std::uint32_t>& got, const std::vector<std::uint32_t>& want,
               std::size_t pixels)
{
    const auto canaries = [](const std::vector<std::uint32_t>& v, std::size_t from) {
        for (std::size_t i = 0; i < v.size(); ++i) {
            if ((i < GUARD || i >= from) && v[i] != 0xA5A5A5A5u) return false;
        }
        return true;
    };
    return std::equal(got.begin() + GUARD, got.begin() + GUARD + pixels, want.begin() + GUARD) &&
           canaries(got, GUARD + pixels + SCALE_SLACK);
}

TEST(ScaleKernels, EveryLevelMatchesTheScalarKernelsAndWritesNothingElse)
{
    std::mt19937 rng(7);
    std::vector<std::uint32_t> src(80);
    for (std::uint32_t& p : src) p = biased_pixel(rng);
    for (SimdLevel level : levels()) {
        const ScaleKernels k = scale_kernels_for(level);
        for (int factor = 1; factor <= 9; ++factor) {
            for (int count = 0; count <= 67; ++count) {
                const std::size_t pixels = static_cast<std::size_t>(count * factor);
                std::vector<std::uint32_t> want(pixels + SCALE_SLACK + 2 * GUARD, 0xA5A5A5A5u);
                std::vector<std::uint32_t> got = want;
                scale_expand_by_scalar(want.data() + GUARD, src.data(), count, factor);
                k.expand_by(got.data() + GUARD, src.data(), count, factor);
                ASSERT_TRUE(same_line(got, want, pixels))
                    << simd_name(level) << " factor " << factor << " count " << count;
            }
        }
        // Runs of 0 (scaling down) to past two registers' worth.
        for (int count = 0; count <= 67; ++count) {
            std::vector<std::uint8_t> runs(count);
            std::size_t pixels = 0;
            for (std::uint8_t& r : runs) pixels += r = static_cast<std::uint8_t>(rng() % 19);
            std::vector<std::uint32_t> want(pixels + SCALE_SLACK + 2 * GUARD, 0xA5A5A5A5u);
            std::vector<std::uint32_t> got = want;
            scale_expand_runs_scalar(want.data() + GUARD, src.data(), runs.data(), count);
            k.expand_runs(got.data() + GUARD, src.data(), runs.data(), count);
            ASSERT_TRUE(same_line(got, want, pixels))
                << simd_name(level) << " runs, count " << count;
        }
    }
}

// A picture in a layout, lines padded past its width.
struct Picture {
    int w, h;
    ScreenLayout layout;
    std::ptrdiff_t pitch;
    std::vector<std::uint8_t> bytes;
    Picture(int w_, int h_, ScreenLayout l, std::uint8_t fill)
        : w(w_),
          h(h_),
          layout(l),
          pitch((w_ + 2 * GUARD) * static_cast<int>(screen_layout_info(l).bytes_per_pixel)),
          bytes(static_cast<std::size_t>(pitch) * (h_ + 2 * GUARD), fill)
    {
    }
    std::uint8_t* at(int x, int y)
    {
        return bytes.data() + (y + GUARD) * pitch +
               (x + GUARD) *
                   static_cast<std::ptrdiff_t>(screen_layout_info(layout).bytes_per_pixel);
    }
};

// What each target pixel must be, one pixel at a time: the source pixel under its centre.
Picture reference(Picture& src, int dst_w, int dst_h, ScreenLayout layout)
{
    Picture dst(dst_w, dst_h, layout, CANARY);
    for (int y = 0; y < dst_h; ++y) {
        for (int x = 0; x < dst_w; ++x) {
            const int sx = static_cast<int>((2LL * x + 1) * src.w / (2LL * dst_w));
            const int sy = static_cast<int>((2LL * y + 1) * src.h / (2LL * dst_h));
            scale_encode(layout, scale_decode(src.layout, src.at(sx, sy)), dst.at(x, y));
        }
    }
    return dst;
}

struct SizeCase {
    int src_w, src_h, dst_w, dst_h;
};
const SizeCase SIZES[] = {
    {320, 240, 1440, 1080},  // a 1920x1080 screen, aspect kept: 4.5 times
    {320, 240, 960, 720},    // whole factors 3, 1 and 5
    {320, 240, 320, 240},   {64, 48, 320, 240}, {320, 240, 333, 250},  // just over once
    {320, 240, 100, 75},   // a window smaller than the frame
    {320, 240, 640, 200},  // stretched unevenly
    {13, 7, 26, 14},       // factor 2 with a tail of five pixels
    {9, 3, 72, 24},        // factor 8
    {7, 5, 23, 17},
};
const ScreenLayout PAIRS[][2] = {
    {ScreenLayout::xrgb8888, ScreenLayout::xrgb8888},
    {ScreenLayout::xrgb8888, ScreenLayout::rgb565},
    {ScreenLayout::rgb565, ScreenLayout::xrgb8888},
    {ScreenLayout::bgr24, ScreenLayout::xrgb8888},
    {ScreenLayout::xrgb8888, ScreenLayout::bgr24},
    {ScreenLayout::rgb565, ScreenLayout::rgb565},
    {ScreenLayout::rgb555, ScreenLayout::rgb565},
};

// Every level, with the target lines stored plainly and past the caches, and in bands.
TEST(ScaleRun, MatchesThePerPixelReferenceAtEveryLevelSizeAndLayout)
{
    std::mt19937 rng(11);
    for (const SizeCase& s : SIZES) {
        for (const auto& pair : PAIRS) {
            Picture src(s.src_w, s.src_h, pair[0], 0x5A);
            for (std::uint8_t& b : src.bytes) b = static_cast<std::uint8_t>(biased_pixel(rng));
            const Picture want = reference(src, s.dst_w, s.dst_h, pair[1]);
            ScalePlan plan;
            ASSERT_EQ(scale_plan(&plan, s.src_w, s.src_h, pair[0], s.dst_w, s.dst_h, pair[1]), 1);
            for (SimdLevel level : levels()) {
                for (const bool stream : {false, true}) {  // plain and streaming line stores
                    plan.stream = stream;
                    Picture got(s.dst_w, s.dst_h, pair[1], CANARY);
                    scale_run(&plan, scale_kernels_for(level), got.at(0, 0), got.pitch,
                              src.at(0, 0), src.pitch);
                    ASSERT_TRUE(got.bytes == want.bytes)
                        << simd_name(level) << (stream ? " streaming " : " ") << s.src_w << "x"
                        << s.src_h << " to " << s.dst_w << "x" << s.dst_h << " layouts "
                        << static_cast<int>(pair[0]) << "->" << static_cast<int>(pair[1]);
                }
            }
            // Handed on in bands of any height, a band's first row inside a run of equal rows
            // or not, the rows make the same picture.
            plan.stream = false;
            for (const int band : {1, 3, 7, s.dst_h}) {
                // Last band first, too: a band owes nothing to the one made before it.
                for (const bool backwards : {false, true}) {
                    Picture got(s.dst_w, s.dst_h, pair[1], CANARY);
                    const int bands = (s.dst_h + band - 1) / band;
                    for (int i = 0; i < bands; ++i) {
                        const int first = (backwards ? bands - 1 - i : i) * band;
                        const int rows = std::min(band, s.dst_h - first);
                        scale_run_rows(&plan, scale_kernels(), first, rows, got.at(0, first),
                                       got.pitch, src.at(0, 0), src.pitch);
                    }
                    ASSERT_TRUE(got.bytes == want.bytes)
                        << (backwards ? "backwards, " : "") << "bands of " << band << ", "
                        << s.src_w << "x" << s.src_h << " to " << s.dst_w << "x" << s.dst_h
                        << " layouts " << static_cast<int>(pair[0]) << "->"
                        << static_cast<int>(pair[1]);
                }
            }
        }
    }
}

TEST(ScaleRun, AtWholeFactorsEverySourcePixelIsASquareBlock)
{
    std::mt19937 rng(3);
    for (int k : {1, 2, 3, 4, 6}) {
        Picture src(40, 30, ScreenLayout::xrgb8888, 0);
        for (std::uint8_t& b : src.bytes) b = static_cast<std::uint8_t>(rng());
        Picture dst(40 * k, 30 * k, ScreenLayout::xrgb8888, CANARY);
        ScalePlan plan;
        ASSERT_EQ(scale_plan(&plan, 40, 30, src.layout, 40 * k, 30 * k, dst.layout), 1);
        EXPECT_EQ(plan.factor, k);
        scale_run(&plan, scale_kernels(), dst.at(0, 0), dst.pitch, src.at(0, 0), src.pitch);
        for (int y = 0; y < 30 * k; ++y) {
            for (int x = 0; x < 40 * k; ++x) {
                ASSERT_EQ(std::memcmp(dst.at(x, y), src.at(x / k, y / k), 4), 0)
                    << "factor " << k << " at " << x << "," << y;
            }
        }
    }
}

TEST(ScalePlan, RefusesEmptySizesUnknownLayoutsAndFactorsOver255)
{
    ScalePlan plan;
    EXPECT_EQ(scale_plan(&plan, 2, 2, ScreenLayout::xrgb8888, 512, 512, ScreenLayout::xrgb8888), 0);
    EXPECT_EQ(scale_plan(&plan, 2, 2, ScreenLayout::xrgb8888, 510, 510, ScreenLayout::xrgb8888), 1);
    EXPECT_EQ(scale_plan(&plan, 0, 240, ScreenLayout::xrgb8888, 640, 480, ScreenLayout::xrgb8888),
              0);
    EXPECT_EQ(scale_plan(&plan, 320, 240, ScreenLayout::xrgb8888, 640, 0, ScreenLayout::xrgb8888),
              0);
    EXPECT_EQ(scale_plan(&plan, 320, 240, ScreenLayout::none, 640, 480, ScreenLayout::xrgb8888), 0);
}

// A 16-bit screen must hold what the display's own converters make of a frame, and a
// 16-bit display shown on a deeper screen must keep every bit it had.
TEST(ScaleLayouts, NarrowingAgreesWithTheLineConvertersAndWideningKeepsEveryBit)
{
    std::mt19937 rng(5);
    for (int n = 0; n < 4096; ++n) {
        const Pixel p = biased_pixel(rng);
        std::uint8_t want[2], got[2];
        convert_rgb565_scalar(want, &p, 4);
        scale_encode(ScreenLayout::rgb565, p, got);
        ASSERT_EQ(std::memcmp(want, got, 2), 0) << std::hex << p;
        convert_rgb555_scalar(want, &p, 4);
        scale_encode(ScreenLayout::rgb555, p, got);
        ASSERT_EQ(std::memcmp(want, got, 2), 0) << std::hex << p;
    }
    for (std::uint32_t w = 0; w < 65536; ++w) {
        const std::uint8_t in[2] = {static_cast<std::uint8_t>(w),
                                    static_cast<std::uint8_t>(w >> 8)};
        std::uint8_t out[2];
        scale_encode(ScreenLayout::rgb565, scale_decode(ScreenLayout::rgb565, in), out);
        ASSERT_EQ(std::memcmp(in, out, 2), 0) << w;
        scale_encode(ScreenLayout::rgb555, scale_decode(ScreenLayout::rgb555, in), out);
        ASSERT_EQ(out[0] | (out[1] << 8), static_cast<int>(w & 0x7FFFu)) << w;
    }
    const std::uint8_t white[2] = {0xFF, 0xFF};
    EXPECT_EQ(scale_decode(ScreenLayout::rgb565, white), 0xFFFFFFu);
}

}  // namespace
