// What the demo does alike on Linux and on Windows (under Wine): each suite instantiates
// these tests with its launcher (demo_launcher.h).
#include <sys/inotify.h>
#include <unistd.h>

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

// A missing background is reported in the system's message box before the text picture is
// even opened and before any window; dismissed, the run ends with status 1.
TEST_P(DemoLaunched, MissingBackgroundStopsBeforeTheTextAndTheWindow)
{
    write_pictures(pattern(256, 256, 6), pattern(320, 240, 7), flat(320 * 240, 0));
    fs::remove(dir_ / "data/image.jpg");
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, (dir_ / "data/text.jpg").c_str(), IN_OPEN | IN_ACCESS), 0);
    Xvfb x_server(320, 240, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    const auto demo = start(x_server);
    bool demo_window_seen = false;
    for (int i = 0; i < 800 && demo->running(); ++i) {
        demo_window_seen = demo_window_seen || x.find_window(TITLE) != 0;
        if (demo->stderr_text().find("could not load texture") != std::string::npos) {
            GetParam().dismiss_box(x);
        }
        sleep_ms(25);
    }
    EXPECT_EQ(wait_exit(*demo), 1);
    const std::string end = GetParam().line_end;
    EXPECT_EQ(demo->stderr_text(), "demo: data/image.jpg: No such file or directory" + end +
                                       "could not load texture" + end);
    EXPECT_FALSE(demo_window_seen);
    char events[4096];
    EXPECT_LE(read(watch, events, sizeof events), 0) << "text.jpg was opened";
    close(watch);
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
