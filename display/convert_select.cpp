// Choice of line converter by the surface's bit count, and the dispatching converters.
// The level is looked up once; converter_select hands out that level's function itself.
#include "display/convert.h"

namespace {

struct ConverterSet {
    LineConverter copy32;
    LineConverter rgb24;
    LineConverter rgb565;
    LineConverter rgb555;
};

const ConverterSet kScalar = {convert_copy32_scalar, convert_rgb24_scalar, convert_rgb565_scalar,
                              convert_rgb555_scalar};
const ConverterSet kSse2 = {convert_copy32_sse2, convert_rgb24_sse2, convert_rgb565_sse2,
                            convert_rgb555_sse2};
const ConverterSet kAvx2 = {convert_copy32_avx2, convert_rgb24_avx2, convert_rgb565_avx2,
                            convert_rgb555_avx2};

// Null for a level above what the processor runs.
const ConverterSet* set_for(SimdLevel level)
{
    if (static_cast<int>(level) > static_cast<int>(simd_supported())) return nullptr;
    switch (level) {
    case SimdLevel::scalar: return &kScalar;
    case SimdLevel::sse2: return &kSse2;
    case SimdLevel::avx2: return &kAvx2;
    }
    return nullptr;
}

const ConverterSet& active_set()
{
    static const ConverterSet* const chosen = set_for(simd_active());
    return *chosen;
}

LineConverter pick(const ConverterSet* set, std::uint32_t bit_count)
{
    if (set == nullptr) return nullptr;
    switch (bit_count) {
    case 32: return set->copy32;
    case 24: return set->rgb24;
    case 16: return set->rgb565;
    case 15: return set->rgb555;
    default: return nullptr;
    }
}

}  // namespace

LineConverter converter_select_for(SimdLevel level, std::uint32_t bit_count)
{
    return pick(set_for(level), bit_count);
}

// The masks are part of the surface's description but do not change the choice: a
// 16-bit surface always gets 5-6-5.
LineConverter converter_select(std::uint32_t bit_count, std::uint32_t red_mask,
                               std::uint32_t green_mask, std::uint32_t blue_mask)
{
    (void)red_mask;
    (void)green_mask;
    (void)blue_mask;
    return pick(&active_set(), bit_count);
}

std::uint32_t converter_bytes_per_pixel(std::uint32_t bit_count)
{
    switch (bit_count) {
    case 32: return 4;
    case 24: return 3;
    case 16:
    case 15: return 2;
    default: return 0;
    }
}

void convert_copy32(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count)
{
    active_set().copy32(dst, src, byte_count);
}

void convert_rgb24(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count)
{
    active_set().rgb24(dst, src, byte_count);
}

void convert_rgb565(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count)
{
    active_set().rgb565(dst, src, byte_count);
}

void convert_rgb555(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count)
{
    active_set().rgb555(dst, src, byte_count);
}
