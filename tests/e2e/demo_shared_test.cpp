// What the demo does alike on Linux and on Windows (under Wine): each suite instantiates
// these tests with its launcher (demo_launcher.h).
#include "demo_launcher.h"

TEST_P(DemoLaunched, ClosingTheWindowEndsWithStatusZero)
{
    write_pictures(pattern(256, 256, 4), pattern(320, 240, 5), flat(320 * 240, 0));
    Xvfb x_server(320, 240, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    const auto demo = start(x_server);
    ASSERT_TRUE(wait_for_frame(x, *demo)) << demo->stderr_text();
    x.request_close(x.find_window(TITLE));
    EXPECT_EQ(wait_exit(*demo), 0) << demo->stderr_text();
}

// The keys switch a held frame to its stages, its grid and its texture, each exactly as the
// frame's code draws it with the view in the title, from a start in a stage; 3 with G off
// brings back the frame and the plain title.
TEST_P(DemoLaunched, ViewKeysShowTheStagesOfTheHeldFrameAndThreeBringsItBack)
{
    write_pictures(pattern(256, 256, 41), pattern(320, 240, 42), pattern(320, 240, 43));
    FrameDrawer drawer((dir_ / "data").string());
    ASSERT_TRUE(drawer.loaded());
    Xvfb x_server(640, 480, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    constexpr std::uint32_t T = 54321;
    const auto demo = start(x_server, {"--window", "--scale", "1", "--time", std::to_string(T),
                                       "--paused", "--stage", "crossfade"});
    for (int i = 0; i < 1000 && demo->running() && x.window_title_starting(TITLE).empty(); ++i) {
        sleep_ms(20);
    }
    ASSERT_TRUE(shows_view(x, drawer, T, {FrameStage::crossfade, false}, "start"))
        << demo->stderr_text();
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
        ASSERT_TRUE(shows_view(x, drawer, T, step.view, step.key)) << demo->stderr_text();
    }
    x.tap_key("Escape");
    EXPECT_EQ(wait_exit(*demo), 0) << demo->stderr_text();
}
