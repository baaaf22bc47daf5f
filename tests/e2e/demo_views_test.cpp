// The views inside the frame through the real demo on a real X server: a start in a view
// that the clock keys move. (The view keys, alike on Windows, are in demo_shared_test.cpp.)
#include "demo_fixture.h"

namespace {

class DemoViews : public DemoOnX {
protected:
    void SetUp() override
    {
        DemoOnX::SetUp();
        write_patterns(41);
    }

    ::testing::AssertionResult shows_view(X11Probe& x, std::uint32_t ticks, const FrameView& view,
                                          const char* name)
    {
        return DemoOnX::shows_view(x, *drawer_, ticks, view, name);
    }
};

TEST_F(DemoViews, StageAndGridStartTheDemoInAViewThatTheClockKeysMove)
{
    Xvfb x_server(640, 480, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    constexpr std::uint32_t T = 2024;
    DemoProcess demo(DEMO_PATH, dir_.string(), x_server.display(),
                     {"--window", "--scale", "1", "--time", std::to_string(T), "--paused",
                      "--stage", "map", "--grid"});
    ASSERT_TRUE(shows_view(x, T, {FrameStage::map, true}, "start-map")) << demo.stderr_text();
    x.tap_key("Right");
    ASSERT_TRUE(shows_view(x, T + 17, {FrameStage::map, true}, "step-map"));
    x.tap_key("Escape");
    EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 0) << demo.stderr_text();
}

}  // namespace
