// Sampling a scaled frame out of a screenshot with the scaler's own plan.
#include "scaled_frame.h"

#include "app/frame/frame.h"

namespace {

// Masks off the top byte of a 0x00RRGGBB word, so that whatever a screenshot holds there can't
// make two equal colours differ.
constexpr std::uint32_t COLOUR = 0x00FFFFFFu;

// The frame column that each screen column of the picture shows.
std::vector<int> columns_of(const ScalePlan& plan)
{
    std::vector<int> columns;
    // Column x is repeated once for each screen column it covers: runs of 2, 1, 2 give 0, 0, 1, 2,
    // 2.
    for (int x = 0; x < plan.src_w; ++x) columns.insert(columns.end(), plan.runs[x], x);
    return columns;
}

bool black_around(const Screenshot& shot, const ScaleRect& place)
{
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const bool inside =
                x >= place.x && x < place.x + place.w && y >= place.y && y < place.y + place.h;
            if (!inside && (shot.pixels[static_cast<std::size_t>(y) * shot.width + x] & COLOUR)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

bool frame_scaled_in(const Screenshot& shot, const ScaleRect& place,
                     std::vector<std::uint32_t>* frame)
{
    // The loops below index shot.pixels unchecked, so place must lie wholly inside the screenshot.
    if (place.x < 0 || place.y < 0 || place.x + place.w > shot.width ||
        place.y + place.h > shot.height) {
        return false;
    }
    ScalePlan plan;
    if (!scale_plan(&plan, FRAME_WIDTH, FRAME_HEIGHT, ScreenLayout::xrgb8888, place.w, place.h,
                    ScreenLayout::xrgb8888)) {
        return false;
    }
    const std::vector<int> columns = columns_of(plan);
    std::vector<std::uint32_t> sampled(FRAME_PIXELS, 0);
    std::vector<bool> seen(FRAME_PIXELS, false);
    for (int y = 0; y < place.h; ++y) {
        for (int x = 0; x < place.w; ++x) {
            // Frame row times frame width plus frame column: row 2, column 5 of a 320 wide frame
            // is 645.
            const std::size_t at = plan.rows[y] * FRAME_WIDTH + columns[x];
            const std::uint32_t p =
                shot.pixels[static_cast<std::size_t>(place.y + y) * shot.width + place.x + x] &
                COLOUR;
            // The first screen pixel of a frame pixel sets its colour and the others must match
            // it; seen is separate because 0 is also a real colour, black.
            if (!seen[at]) {
                sampled[at] = p;
                seen[at] = true;
            } else if (sampled[at] != p) {
                return false;
            }
        }
    }
    if (!black_around(shot, place)) return false;
    *frame = std::move(sampled);
    return true;
}
