// The sizes on a fractionally scaled Wayland surface: the buffer is the logical size at
// the preferred scale, rounded half away from zero, and the 320x240 frame sits in it at
// the largest whole multiple, centred.
#include "platform/sdl/wayland/surface_scale.h"

#include <gtest/gtest.h>

#include "platform/present/scale.h"

#include <climits>
#include <tuple>

namespace {

struct SizeCase {
    int logical_w, logical_h;
    std::uint32_t scale;  // in 120ths
    int buffer_w, buffer_h, multiple;
    ScaleRect place;
};

TEST(SurfaceScale, BufferAtThePreferredScaleHoldsTheFrameInWholeBlocks)
{
    const SizeCase cases[] = {
        // --window --scale 2 at 1, 1.25, 1.5, 1.75 and 2.
        {640, 480, 120, 640, 480, 2, {0, 0, 640, 480}},
        {640, 480, 150, 800, 600, 2, {80, 60, 640, 480}},
        {640, 480, 180, 960, 720, 3, {0, 0, 960, 720}},
        {640, 480, 210, 1120, 840, 3, {80, 60, 960, 720}},
        {640, 480, 240, 1280, 960, 4, {0, 0, 1280, 960}},
        // Odd logical sizes: 401.25 and 301.25 round down, 402.5 and 302.5 away from zero,
        // 565.25 down and 421.75 up.
        {321, 241, 150, 401, 301, 1, {40, 30, 320, 240}},
        {322, 242, 150, 403, 303, 1, {41, 31, 320, 240}},
        {323, 241, 210, 565, 422, 1, {122, 91, 320, 240}},
        // A fullscreen output of 1366x768 pixels at 1.25 tells a logical 1093x615.
        {1093, 615, 150, 1366, 769, 3, {203, 24, 960, 720}},
        // Smaller than the frame: the whole buffer, no whole multiple.
        {300, 200, 120, 300, 200, 0, {0, 0, 300, 200}},
    };
    for (const SizeCase& c : cases) {
        const SurfaceScaleSize size = surface_scale_size(c.logical_w, c.logical_h, c.scale);
        SCOPED_TRACE(::testing::Message()
                     << c.logical_w << "x" << c.logical_h << " at " << c.scale);
        EXPECT_EQ(size.buffer_w, c.buffer_w);
        EXPECT_EQ(size.buffer_h, c.buffer_h);
        // Where the presenter puts the frame in a window's buffer.
        const ScaleRect place = scale_fit_integer(320, 240, size.buffer_w, size.buffer_h);
        const bool whole = place.w % 320 == 0 && place.h == place.w / 320 * 240;
        EXPECT_EQ(whole ? place.w / 320 : 0, c.multiple);
        EXPECT_EQ(place, c.place);
    }
}

TEST(SurfaceScale, NoScaleOrAnOverflowingSizeGivesNoBuffer)
{
    for (const auto& [w, h, scale] :
         {std::tuple{640, 480, 0u}, std::tuple{INT_MAX, 480, 240u}, std::tuple{640, 0, 150u}}) {
        const SurfaceScaleSize size = surface_scale_size(w, h, scale);
        EXPECT_EQ(size.buffer_w, 0) << w << "x" << h << " at " << scale;
        EXPECT_EQ(size.buffer_h, 0);
    }
    // The largest that still fits an int.
    EXPECT_EQ(surface_scaled_length(INT_MAX, 120), INT_MAX);
    EXPECT_EQ(surface_scaled_length(INT_MAX / 2, 240), INT_MAX - 1);
}

}  // namespace
