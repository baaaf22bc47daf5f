// The line converters per instruction set, and the choice of one by a surface's pixel
// layout at the process's one level. The scalar converters are the reference; every
// other level gives the same bytes.
#include "display/convert/convert.h"
#include "display/convert/convert_versions.h"

namespace {

constexpr ConvertKernels SCALAR = {convert_copy32_scalar, convert_rgb24_scalar,
                                   convert_rgb565_scalar, convert_rgb555_scalar,
                                   convert_rgba_scalar};
#if defined(DEMO_HAVE_SIMD)
constexpr ConvertKernels SSE2 = {convert_copy32_sse2, convert_rgb24_sse2, convert_rgb565_sse2,
                                 convert_rgb555_sse2, convert_rgba_sse2};
#if defined(DEMO_HAVE_AVX2)
// The 32-bit copy moves 32 bytes a store: on processors that split 256-bit stores in two
// it runs as fast as the 16-byte copy (11.30 against 11.22 us a 320x240 frame, within
// the noise), on those that do not, the 16-byte copy was bound by one store a cycle at
// 1.7 x memcpy (BENCHMARKS.md, "The 32-bit copy").
constexpr ConvertKernels AVX2 = {convert_copy32_avx2, convert_rgb24_avx2, convert_rgb565_avx2,
                                 convert_rgb555_avx2, convert_rgba_avx2};
#endif
#endif

const ConvertKernels& active()
{
    static const ConvertKernels& chosen = convert_kernels_for(simd_active());
    return chosen;
}

}  // namespace

const ConvertKernels& convert_kernels_for(SimdLevel level)
{
    return simd_pick(level, SCALAR, DEMO_SSE2_TABLE(SSE2), DEMO_AVX2_TABLE(AVX2));
}

LineConverter convert_kernel(const ConvertKernels& kernels, PixelLayout layout)
{
    switch (layout) {
    case PixelLayout::xrgb8888: return kernels.copy32;
    case PixelLayout::bgr24: return kernels.rgb24;
    case PixelLayout::rgb565: return kernels.rgb565;
    case PixelLayout::rgb555: return kernels.rgb555;
    case PixelLayout::none: break;
    }
    return nullptr;
}

LineConverter converter_select(std::uint32_t bit_count, std::uint32_t red_mask,
                               std::uint32_t green_mask, std::uint32_t blue_mask)
{
    return convert_kernel(active(), pixel_layout_for(bit_count, red_mask, green_mask, blue_mask));
}

LineConverter converter_rgba() { return active().rgba; }

std::uint32_t converter_bytes_per_pixel(std::uint32_t bit_count)
{
    return pixel_format_of(pixel_layout_for_depth(bit_count)).bytes_per_pixel;
}
