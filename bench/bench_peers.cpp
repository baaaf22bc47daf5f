// The peers of each stage, on the same data and sizes as our own benchmarks: pixman
// (saturating add, solid-mask OVER for the crossfade, nearest-filtered repeating affine
// and scale-only fills for the mapper, the SRC conversions), SDL_ConvertPixels for the
// converters, and memcpy of one frame as the limit that memory sets.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <pixman.h>

#include <cmath>
#include <cstring>

#include "app/frame/schedule.h"
#include "bench_data.h"
#include "bench_register.h"
#include "display/convert/convert.h"
#include "render/map.h"

namespace {

// Owns one pixman image over a buffer of ours; made outside every timing loop.
class PixmanImage {
public:
    PixmanImage(pixman_format_code_t format, int width, int height, void* bits, int stride)
        : image_(pixman_image_create_bits(format, width, height, static_cast<std::uint32_t*>(bits),
                                          stride))
    {
    }
    explicit PixmanImage(pixman_image_t* image) : image_(image) {}
    ~PixmanImage()
    {
        if (image_ != nullptr) pixman_image_unref(image_);
    }
    PixmanImage(const PixmanImage&) = delete;
    PixmanImage& operator=(const PixmanImage&) = delete;
    pixman_image_t* get() const { return image_; }

private:
    pixman_image_t* image_;
};

void composite_loop(benchmark::State& state, pixman_op_t op, const PixmanImage& src,
                    const PixmanImage* mask, const PixmanImage& dst, const BenchData& d)
{
    if (src.get() == nullptr || dst.get() == nullptr ||
        (mask != nullptr && mask->get() == nullptr)) {
        state.SkipWithError("pixman_image_create failed");
        return;
    }
    pixman_image_t* m = mask != nullptr ? mask->get() : nullptr;
    for (auto _ : state) {
        pixman_image_composite32(op, src.get(), m, dst.get(), 0, 0, 0, 0, 0, 0, d.width, d.height);
        benchmark::ClobberMemory();
    }
    bench_count_pixels(state, d.pixels);
}

void register_add_peer(const BenchSize& size)
{
    bench_register(bench_name("add", "pixman", size), [size](benchmark::State& state) {
        const BenchData& d = bench_data(size);
        const PixmanImage src(PIXMAN_a8r8g8b8, d.width, d.height, d.text, d.width * 4);
        const PixmanImage dst(PIXMAN_a8r8g8b8, d.width, d.height, d.frame, d.width * 4);
        composite_loop(state, PIXMAN_OP_ADD, src, nullptr, dst, d);
    });
}

// OVER through a solid mask of alpha w: d * (1 - w) + s * w, the crossfade's mix.
void register_crossfade_peer(const BenchSize& size)
{
    bench_register(bench_name("crossfade", "pixman", size), [size](benchmark::State& state) {
        const BenchData& d = bench_data(size);
        const std::int32_t weight = frame_schedule(BENCH_TICKS).weight;
        const pixman_color_t color = {0xFFFF, 0xFFFF, 0xFFFF,
                                      static_cast<std::uint16_t>((weight & 255) * 257)};
        const PixmanImage src(PIXMAN_x8r8g8b8, d.width, d.height, d.image, d.width * 4);
        const PixmanImage mask(pixman_image_create_solid_fill(&color));
        const PixmanImage dst(PIXMAN_x8r8g8b8, d.width, d.height, d.frame, d.width * 4);
        composite_loop(state, PIXMAN_OP_OVER, src, &mask, dst, d);
    });
}

// Destination pixel (x, y) samples the texture at the transform of (x, y). The scales are
// the plain grid's steps (256 texels over the grid's width and height), the angle 0.5
// radians stands for the wave and ripple's bending, the offset is the schedule's.
void register_map_peer(const BenchSize& size, const char* variant, double angle)
{
    bench_register(bench_name("map", variant, size), [size, angle](benchmark::State& state) {
        const BenchData& d = bench_data(size);
        const FrameParams p = frame_schedule(BENCH_TICKS);
        const double su = 256.0 / (d.grid->cols * BLOCK_SIZE);
        const double sv = 256.0 / (d.grid->rows * BLOCK_SIZE);
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        const double offset_u = std::fmod(static_cast<double>(p.offset_u), 256.0);
        const double offset_v = std::fmod(static_cast<double>(p.offset_v), 256.0);
        pixman_transform_t transform;
        pixman_transform_init_identity(&transform);
        transform.matrix[0][0] = pixman_double_to_fixed(su * c);
        transform.matrix[0][1] = pixman_double_to_fixed(-sv * s);
        transform.matrix[0][2] = pixman_double_to_fixed(offset_u);
        transform.matrix[1][0] = pixman_double_to_fixed(su * s);
        transform.matrix[1][1] = pixman_double_to_fixed(sv * c);
        transform.matrix[1][2] = pixman_double_to_fixed(offset_v);
        const PixmanImage tex(PIXMAN_a8r8g8b8, TEXTURE_SIZE, TEXTURE_SIZE, d.texture,
                              TEXTURE_SIZE * 4);
        const PixmanImage dst(PIXMAN_a8r8g8b8, d.width, d.height, d.frame, d.width * 4);
        if (tex.get() != nullptr) {
            pixman_image_set_transform(tex.get(), &transform);
            pixman_image_set_filter(tex.get(), PIXMAN_FILTER_NEAREST, nullptr, 0);
            pixman_image_set_repeat(tex.get(), PIXMAN_REPEAT_NORMAL);
        }
        composite_loop(state, PIXMAN_OP_SRC, tex, nullptr, dst, d);
    });
}

struct ConverterPeer {
    const char* stage;
    std::uint32_t bit_count;
    pixman_format_code_t pixman_format;
    std::uint32_t sdl_format;
};

// pixman's r8g8b8 is stored B, G, R on a little-endian machine, as SDL's BGR24 is.
const ConverterPeer CONVERTER_PEERS[] = {
    {"convert32", 32, PIXMAN_x8r8g8b8, SDL_PIXELFORMAT_XRGB8888},
    {"convert24", 24, PIXMAN_r8g8b8, SDL_PIXELFORMAT_BGR24},
    {"convert16", 16, PIXMAN_r5g6b5, SDL_PIXELFORMAT_RGB565},
    {"convert15", 15, PIXMAN_x1r5g5b5, SDL_PIXELFORMAT_XRGB1555},
};

void register_converter_peers(const BenchSize& size, const ConverterPeer& peer)
{
    bench_register(bench_name(peer.stage, "pixman", size), [size, peer](benchmark::State& state) {
        const BenchData& d = bench_data(size);
        const int pitch = d.width * static_cast<int>(converter_bytes_per_pixel(peer.bit_count));
        const PixmanImage src(PIXMAN_x8r8g8b8, d.width, d.height, d.source, d.width * 4);
        const PixmanImage dst(peer.pixman_format, d.width, d.height, d.surface, pitch);
        composite_loop(state, PIXMAN_OP_SRC, src, nullptr, dst, d);
    });
    bench_register(bench_name(peer.stage, "sdl", size), [size, peer](benchmark::State& state) {
        const BenchData& d = bench_data(size);
        const int pitch = d.width * static_cast<int>(converter_bytes_per_pixel(peer.bit_count));
        for (auto _ : state) {
            if (SDL_ConvertPixels(d.width, d.height, SDL_PIXELFORMAT_XRGB8888, d.source,
                                  d.width * 4, peer.sdl_format, d.surface, pitch) != 0) {
                state.SkipWithError(SDL_GetError());
                break;
            }
            benchmark::ClobberMemory();
        }
        bench_count_pixels(state, d.pixels);
    });
}

void register_memcpy(const BenchSize& size)
{
    // The C library's copy of one frame: the limit that the memory system sets.
    bench_register(bench_name("memcpy", "fast", size), [size](benchmark::State& state) {
        const BenchData& d = bench_data(size);
        for (auto _ : state) {
            std::memcpy(d.surface, d.source, static_cast<std::size_t>(d.pixels) * sizeof(Pixel));
            benchmark::ClobberMemory();
        }
        bench_count_pixels(state, d.pixels);
    });
}

}  // namespace

void register_peer_benchmarks(const BenchSize& size, const std::string& stage)
{
    if (stage == "map") {
        register_map_peer(size, "pixman", 0.5);
        register_map_peer(size, "pixman_scale", 0.0);
    }
    if (stage == "add") register_add_peer(size);
    if (stage == "crossfade") register_crossfade_peer(size);
    for (const ConverterPeer& peer : CONVERTER_PEERS) {
        if (stage == peer.stage) register_converter_peers(size, peer);
    }
    if (stage == "memcpy") register_memcpy(size);
}
