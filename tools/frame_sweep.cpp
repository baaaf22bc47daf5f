// demo-sweep: digests of everything a frame is drawn from (the deformed grid and the
// crossfade weight) over many clock values, without drawing the frames, so that two
// builds' trigonometry (glibc's and musl's, say) can be compared over millions of clock
// values in minutes. Equal digests mean equal frames: the mapper and the blends are
// integer arithmetic on these inputs. scripts/sweep-frames.sh runs it natively and
// under node and compares.
//
//   demo-sweep FROM COUNT STEP CHUNK [map]
//
// The clock values FROM, FROM + STEP, ... (COUNT of them, wrapping at 2^32); one line a
// CHUNK of them: "first-clock-value digest" in hexadecimal. With map the digest is of
// the texture mapped through the grid, from a texture whose every texel is its own
// index, so that equal digests mean the same texel at every pixel, whatever the
// pictures (and the same weight): the same frame for any pictures.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/frame/frame.h"
#include "app/frame/frame_kernels.h"
#include "app/frame/schedule.h"

namespace {

// 64-bit words folded with a multiply and a rotation: fast, and any changed bit changes
// the digest with overwhelming likelihood.
struct Digest {
    std::uint64_t value = 0x9E3779B97F4A7C15u;

    void add(std::uint64_t word)
    {
        value = (value ^ word) * 0xFF51AFD7ED558CCDu;
        value = value << 29 | value >> 35;
    }
};

struct Sweep {
    Grid* grid;
    const Pixel* texture;  // null: the grid's points, not the mapped texture
    Pixel* mapped;
};

void add_frame_inputs(Digest* digest, const Sweep& sweep, std::uint32_t ticks)
{
    Grid* grid = sweep.grid;
    const Kernels& kernels = active_kernels();
    const FrameParams p = frame_lay_grid(kernels, grid, ticks);
    digest->add(static_cast<std::uint64_t>(p.weight));
    if (sweep.texture != nullptr) {
        kernels.map(sweep.mapped, FRAME_WIDTH, FRAME_HEIGHT, grid, sweep.texture);
        for (std::uint32_t k = 0; k < FRAME_PIXELS; ++k) digest->add(sweep.mapped[k]);
        return;
    }
    const std::size_t points = static_cast<std::size_t>(grid->cols) * grid->rows;
    for (std::size_t k = 0; k < points; ++k) {
        std::uint64_t word;
        static_assert(sizeof(GridPoint) == sizeof word);
        std::memcpy(&word, &grid->points[k], sizeof word);
        digest->add(word);
    }
}

std::uint32_t number(const char* text)
{
    return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 0));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5 && !(argc == 6 && std::strcmp(argv[5], "map") == 0)) {
        std::fputs("usage: demo-sweep FROM COUNT STEP CHUNK [map]\n", stderr);
        return 2;
    }
    const std::uint32_t from = number(argv[1]), count = number(argv[2]), step = number(argv[3]);
    const std::uint32_t chunk = number(argv[4]) > 0 ? number(argv[4]) : 1;
    const GridPtr grid(grid_create(FRAME_WIDTH, FRAME_HEIGHT));
    if (!grid) return 1;
    std::vector<Pixel> texture, mapped(FRAME_PIXELS);
    if (argc == 6) {
        texture.resize(TEXTURE_SIZE * TEXTURE_SIZE);
        for (std::uint32_t k = 0; k < texture.size(); ++k) texture[k] = k;
    }
    const Sweep sweep{grid.get(), texture.empty() ? nullptr : texture.data(), mapped.data()};
    for (std::uint32_t done = 0; done < count;) {
        const std::uint32_t first = from + done * step;
        Digest digest;
        for (std::uint32_t k = 0; k < chunk && done < count; ++k, ++done) {
            add_frame_inputs(&digest, sweep, from + done * step);
        }
        std::printf("%" PRIu32 " %016" PRIx64 "\n", first, digest.value);
    }
    return 0;
}
