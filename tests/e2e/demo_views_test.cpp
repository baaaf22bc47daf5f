// The views inside the frame through the real demo on a real X server: the keys switch a
// held frame to its stages, its grid and its texture, each exactly as the frame's code
// draws it, with the view and the frame's numbers in the title, and 3 with G off brings
// back the frame and the plain title.
#include "demo_fixture.h"

namespace {

class DemoViews : public DemoOnX {
protected:
    void SetUp() override
    {
        DemoOnX::SetUp();
        write_pictures(pattern(256, 256, 41), pattern(320, 240, 42), pattern(320, 240, 43));
        drawer_ = std::make_unique<FrameDrawer>((dir_ / "data").string());
        ASSERT_TRUE(drawer_->loaded());
    }

    ::testing::AssertionResult shows_view(X11Probe& x, std::uint32_t ticks, const FrameView& view,
                                          const char* name)
    {
        return DemoOnX::shows_view(x, *drawer_, ticks, view, name);
    }

    std::unique_ptr<FrameDrawer> drawer_;
};

TEST_F(DemoViews, KeysShowTheStagesOfTheHeldFrameAndThreeBringsTheFrameBack)
{
    Xvfb x_server(640, 480, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    constexpr std::uint32_t T = 54321;
    DemoProcess demo(DEMO_PATH, dir_.string(), x_server.display(),
                     {"--window", "--scale", "1", "--time", std::to_string(T), "--paused"});
    ASSERT_TRUE(shows_view(x, T, {}, "start")) << demo.stderr_text();
    const struct {
        const char* key;
        FrameView view;
    } steps[] = {{"1", {FrameStage::map, false}},       {"g", {FrameStage::map, true}},
                 {"2", {FrameStage::crossfade, true}},  {"t", {FrameStage::texture, true}},
                 {"3", {FrameStage::final, true}},      {"g", {FrameStage::final, false}},
                 {"2", {FrameStage::crossfade, false}}, {"3", {FrameStage::final, false}}};
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string("key ") + step.key);
        x.tap_key(step.key);
        ASSERT_TRUE(shows_view(x, T, step.view, step.key)) << demo.stderr_text();
    }
    x.tap_key("Escape");
    EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 0) << demo.stderr_text();
}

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
