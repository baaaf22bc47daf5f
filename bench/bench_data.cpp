// Deterministic inputs of demo-bench, one set per frame size, made on first use.
#include "bench_data.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/frame/frame.h"
#include "app/frame/frame_kernels.h"
#include "app/frame/schedule.h"
#include "render/map.h"

namespace {

// splitmix64: a fixed seed gives the same pictures on every run and every machine.
struct Random {
    // The caller sets the start value; random_pixels builds a new generator for each buffer, so a
    // buffer's contents depend only on its seed and length, not on which buffers were filled
    // before it.
    std::uint64_t state;
    std::uint32_t next()
    {
        // The state steps by an odd constant and wraps modulo 2^64, so it passes through every
        // 64-bit value before repeating; the lines below only scramble a copy of it.
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
    }
};

// One size's buffers; 64-byte alignment so that no version gains from a luckier start.
class OwnedData {
public:
    explicit OwnedData(const BenchSize& size)
    {
        // Widened before the multiplication, so the product is formed in std::size_t rather than
        // int.
        const std::size_t pixels = static_cast<std::size_t>(size.width) * size.height;
        data_.width = size.width;
        data_.height = size.height;
        data_.pixels = static_cast<std::uint32_t>(pixels);
        // A separate seed for each buffer keeps the pictures different from one another, so a
        // blend never mixes a picture with its own copy.
        data_.texture = random_pixels(TEXTURE_SIZE * TEXTURE_SIZE, 1);
        data_.image = random_pixels(pixels, 2);
        data_.text = random_pixels(pixels, 3);
        data_.source = random_pixels(pixels, 4);
        data_.frame = random_pixels(pixels, 5);
        data_.surface = static_cast<std::uint8_t*>(block(pixels * 4));
        // aligned_alloc leaves the memory uninitialised; this write gives the surface known
        // contents and touches it all before any timing starts.
        for (std::size_t i = 0; i < pixels * 4; ++i) data_.surface[i] = 0;
        data_.grid = grid_create(size.width, size.height);
        if (data_.grid == nullptr) out_of_memory();
        bench_lay_grid(data_.grid, BENCH_TICKS);
    }
    ~OwnedData()
    {
        // The grid comes from grid_create and is not listed in blocks_, so it needs its own
        // release.
        grid_free(data_.grid);
        for (void* p : blocks_) std::free(p);
    }
    // A copy would hold the same pointers and free them a second time.
    OwnedData(const OwnedData&) = delete;
    OwnedData& operator=(const OwnedData&) = delete;

    // The const covers the pointers, not what they point to: benchmarks still write into frame and
    // surface through this reference, and those writes stay for the next user.
    const BenchData& data() const { return data_; }

private:
    [[noreturn]] static void out_of_memory()
    {
        std::fprintf(stderr, "demo-bench: out of memory\n");
        std::exit(1);
    }

    void* block(std::size_t bytes)
    {
        // aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded
        // up: 100 bytes become 163 / 64 * 64 = 128, while 320 x 240 x 4 = 307200 stays as it is.
        void* p = std::aligned_alloc(64, (bytes + 63) / 64 * 64);
        if (p == nullptr) out_of_memory();
        blocks_.push_back(p);
        return p;
    }

    Pixel* random_pixels(std::size_t count, std::uint64_t seed)
    {
        Pixel* p = static_cast<Pixel*>(block(count * sizeof(Pixel)));
        Random random{seed * 0x1234567ull};
        for (std::size_t i = 0; i < count; ++i) p[i] = random.next();
        return p;
    }

    BenchData data_{};
    std::vector<void*> blocks_;
};

}  // namespace

const std::vector<BenchSize>& bench_sizes()
{
    static const std::vector<BenchSize> sizes = {
        {FRAME_WIDTH, FRAME_HEIGHT}, {640, 480}, {1280, 960}, {2560, 1920}};
    return sizes;
}

const std::vector<std::string>& bench_stages()
{
    // The registering functions are handed these strings and compare them by spelling;
    // register_floor_benchmarks, for one, registers nothing for a name it does not know, without
    // an error.
    static const std::vector<std::string> stages = {
        "grid",      "map",       "crossfade", "add",     "convert32", "convert24",
        "convert16", "convert15", "frame",     "frame24", "frame16",   "memcpy"};
    return stages;
}

std::string bench_size_label(const BenchSize& size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

std::string bench_name(const char* stage, const char* variant, const BenchSize& size)
{
    std::string name = std::string(stage) + "/" + variant;
    if (size.width != FRAME_WIDTH || size.height != FRAME_HEIGHT)
        name += "/" + bench_size_label(size);
    return name;
}

std::vector<SimdLevel> bench_levels()
{
    std::vector<SimdLevel> levels = {SimdLevel::scalar};
    const int best = static_cast<int>(simd_supported());
    // The levels are compared as numbers, so this relies on SimdLevel's values rising from scalar
    // through sse2 to avx2.
    if (best >= static_cast<int>(SimdLevel::sse2)) levels.push_back(SimdLevel::sse2);
    if (best >= static_cast<int>(SimdLevel::avx2)) levels.push_back(SimdLevel::avx2);
    return levels;
}

const BenchData& bench_data(const BenchSize& size)
{
    // Held by pointer so that growing the vector moves no OwnedData, and references returned
    // earlier stay valid.
    static std::vector<std::unique_ptr<OwnedData>> made;
    for (const auto& owned : made) {
        if (owned->data().width == size.width && owned->data().height == size.height)
            return owned->data();
    }
    made.push_back(std::make_unique<OwnedData>(size));
    return made.back()->data();
}

void bench_lay_grid(Grid* grid, std::uint32_t ticks)
{
    frame_lay_grid(active_kernels(), grid, ticks);
}
