// The presenter's share of "no allocation per frame": display_present converts into the
// locked back surface and flips, through the same layer the demo uses.
#include "bench_present.h"

#include <SDL.h>

#include <vector>

#include "alloc_count.h"
#include "app/frame.h"
#include "display/display.h"

PresentCheck bench_present_allocations(int presents)
{
    PresentCheck check{false, 0, 0};
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (!display_open("demo-bench", FRAME_WIDTH, FRAME_HEIGHT, 1)) return check;
    check.opened = true;
    std::vector<Pixel> frame(FRAME_PIXELS, 0x00336699u);
    display_present(frame.data());  // the first present may set up the texture's upload
    const std::uint64_t before = alloc_count();
    for (int n = 0; n < presents; ++n) {
        frame[static_cast<std::size_t>(n)] ^= 0x00FFFFFFu;
        display_present(frame.data());
    }
    check.allocs = alloc_count() - before;
    check.presents = presents;
    display_close();
    return check;
}
