// The window carries the program's icon, built into the program, wherever it was started
// from: the demo runs from the fixture's folder, which holds no icon at all.
#include "demo_fixture.h"
#include "support/icon_file.h"

namespace {

TEST_F(DemoOnX, WindowCarriesTheProgramsIcon)
{
    write_pictures(pattern(256, 256, 21), pattern(320, 240, 22), pattern(320, 240, 23));
    Xvfb x_server(1024, 768, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    DemoProcess demo(DEMO_PATH, dir_.string(), x_server.display(), {"--window"});
    ASSERT_TRUE(wait_for_frame(x, demo)) << demo.stderr_text();

    const std::vector<unsigned long> expected = icon_of_size(DEMO_SOURCE_DATA, 64);
    ASSERT_EQ(expected.size(), 64u * 64u);
    const std::vector<unsigned long> icon = x.cardinals(x.find_window(TITLE), "_NET_WM_ICON");
    ASSERT_EQ(icon.size(), 2 + expected.size());
    EXPECT_EQ(icon[0], 64u);
    EXPECT_EQ(icon[1], 64u);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), icon.begin() + 2));

    x.tap_key("Escape");
    EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 0) << demo.stderr_text();
}

}  // namespace
