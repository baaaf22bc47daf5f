// The machine's own floors, against which the mapper's and the frame's goals are set:
// map/floor fetches every pixel's texel through an array of texel indices made before
// the timing, which is the one thing a block mapper cannot avoid (a load from the
// texture at an address that depends on the pixel); frame/floor does that fetch band by
// band and then reads both pictures and writes the surface, as the frame does, with no
// blend arithmetic to speak of. Both run on the same data and sizes as the stages.
//
// Honest both ways: this file is compiled with -fno-tree-vectorize (bench/CMakeLists.txt),
// so the fetch stays one scalar load a texel, as in every mapper of ours (a hardware
// gather is slower on the machines we measured, and the build targets none anyway); it
// is unrolled four pixels a step so that the loop's own counting does not make it
// slow. The passes over the pictures and the surface are written with explicit 16-byte
// vectors, and the surface of a frame of FRAME_STREAM_BYTES and more is written with
// stores past the caches, as the frame itself writes it, so that these parts cost what
// the cheapest frame could make them cost.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "app/frame/frame.h"
#include "bench_data.h"
#include "bench_register.h"
#include "render/map.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using Index = std::uint16_t;  // 256 x 256 texels: every index fits in 16 bits

// The texel index that the mapper fetches for every pixel of one size, row by row: the
// scalar mapper's output over a texture whose texels are their own indices.
class TexelIndices {
public:
    explicit TexelIndices(const BenchData& d) : width_(d.width), height_(d.height)
    {
        std::vector<Pixel> identity(TEXTURE_SIZE * TEXTURE_SIZE);
        for (std::size_t i = 0; i < identity.size(); ++i) identity[i] = static_cast<Pixel>(i);
        std::vector<Pixel> mapped(d.pixels);
        grid_map_for(SimdLevel::scalar)(mapped.data(), d.width, d.height, d.grid, identity.data());
        indices_.reset(static_cast<Index*>(std::aligned_alloc(64, (d.pixels * 2u + 63) / 64 * 64)));
        if (indices_ == nullptr) return;
        for (std::uint32_t i = 0; i < d.pixels; ++i)
            indices_.get()[i] = static_cast<Index>(mapped[i]);
    }

    bool matches(const BenchData& d) const { return d.width == width_ && d.height == height_; }
    const Index* get() const { return indices_.get(); }

private:
    struct Free {
        void operator()(Index* p) const { std::free(p); }
    };
    int width_;
    int height_;
    std::unique_ptr<Index, Free> indices_;
};

// Made on first use, outside every timing loop, and kept; null, with the benchmark
// skipped, when memory runs out.
const Index* texel_indices(const BenchData& d, benchmark::State& state)
{
    static std::vector<std::unique_ptr<TexelIndices>> made;
    const TexelIndices* found = nullptr;
    for (const auto& indices : made) {
        if (indices->matches(d)) found = indices.get();
    }
    if (found == nullptr) {
        made.push_back(std::make_unique<TexelIndices>(d));
        found = made.back().get();
    }
    if (found->get() == nullptr) state.SkipWithError("out of memory");
    return found->get();
}

// count texels through the index array into dst, one scalar load each.
[[gnu::noinline]] void fetch_texels(Pixel* dst, const Index* index, const Pixel* texture,
                                    std::size_t count)
{
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const Pixel a = texture[index[i]];
        const Pixel b = texture[index[i + 1]];
        const Pixel c = texture[index[i + 2]];
        const Pixel d = texture[index[i + 3]];
        dst[i] = a;
        dst[i + 1] = b;
        dst[i + 2] = c;
        dst[i + 3] = d;
    }
    for (; i < count; ++i) dst[i] = texture[index[i]];
}

using Vector = std::uint32_t __attribute__((vector_size(16)));

inline Vector load_vector(const Pixel* at)
{
    Vector v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

inline void store_vector(Pixel* at, Vector v, bool past_caches)
{
#if defined(__SSE2__)
    if (past_caches) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(at), reinterpret_cast<__m128i>(v));
        return;
    }
#else
    (void)past_caches;
#endif
    std::memcpy(at, &v, sizeof v);
}

// Every pixel of the band, the image and the text read once and one word written into
// the surface; count is a multiple of 4 (a band is whole blocks of 8 pixels).
[[gnu::noinline]] void pass_band(Pixel* surface, const Pixel* band, const Pixel* image,
                                 const Pixel* text, std::size_t count, bool past_caches)
{
    for (std::size_t i = 0; i < count; i += 4)
        store_vector(surface + i,
                     load_vector(band + i) ^ load_vector(image + i) ^ load_vector(text + i),
                     past_caches);
}

void register_map_floor(const BenchSize& size)
{
    bench_register(bench_name("map", "floor", size), [size](benchmark::State& state) {
        const BenchData& d = bench_data(size);
        const Index* index = texel_indices(d, state);
        if (index == nullptr) return;
        for (auto _ : state) {
            fetch_texels(d.frame, index, d.texture, d.pixels);
            benchmark::ClobberMemory();
        }
        bench_count_pixels(state, d.pixels);
    });
}

// The frame's bands of BLOCK_SIZE lines, the whole width (as wide as the frame's own):
// the texels into a band that stays in the first- or second-level cache, then one pass
// with the pictures into the surface.
void register_frame_floor(const BenchSize& size)
{
    bench_register(bench_name("frame", "floor", size), [size](benchmark::State& state) {
        const BenchData& d = bench_data(size);
        const Index* index = texel_indices(d, state);
        if (index == nullptr) return;
        const std::size_t band_pixels = static_cast<std::size_t>(d.width) * BLOCK_SIZE;
        const bool past_caches = static_cast<std::size_t>(d.pixels) * 4u >= FRAME_STREAM_BYTES;
        std::vector<Pixel> band(band_pixels);
        Pixel* surface = reinterpret_cast<Pixel*>(d.surface);
        for (auto _ : state) {
            for (std::size_t at = 0; at < d.pixels; at += band_pixels) {
                fetch_texels(band.data(), index + at, d.texture, band_pixels);
                pass_band(surface + at, band.data(), d.image + at, d.text + at, band_pixels,
                          past_caches);
            }
#if defined(__SSE2__)
            if (past_caches) _mm_sfence();
#endif
            benchmark::ClobberMemory();
        }
        bench_count_pixels(state, d.pixels);
    });
}

}  // namespace

void register_floor_benchmarks(const BenchSize& size, const std::string& stage)
{
    if (stage == "map") register_map_floor(size);
    if (stage == "frame") register_frame_floor(size);
}
