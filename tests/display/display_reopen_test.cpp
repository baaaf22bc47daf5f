// Switching modes while the program runs: the display given back and opened again in the
// other mode, with a record that holds nothing of the old display, the cursor hidden in
// fullscreen only, and a window sized to a multiple of the frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "display/display.h"
#include "sequence_support.h"

namespace {

const char* const TITLE = "reopen test";

// The cursor's display count, left as it was.
int cursor_count()
{
    const int count = ShowCursor(TRUE) - 1;
    ShowCursor(FALSE);
    return count;
}

// The window sized as the program sizes it: the outer rectangle of the wanted client area,
// the top-left corner kept.
void size_client_area(std::int32_t width, std::int32_t height)
{
    RECT rect{0, 0, width, height};
    AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
    SetWindowPos(display_state.window, nullptr, 0, 0, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOMOVE | SWP_NOZORDER);
}

bool logged(std::size_t from, const std::string& call)
{
    const std::vector<std::string> log = recorder().since(from);
    return std::find(log.begin(), log.end(), call) != log.end();
}

TEST(DisplayReopen, FullscreenToWindowAndBackGivesEachModeAsASingleOpenDoes)
{
    recorder_install(RecordingScript{});
    ASSERT_EQ(display_open(TITLE, TEST_WIDTH, TEST_HEIGHT, 1), 1);
    EXPECT_EQ(cursor_count(), -1);

    std::size_t mark = recorder().log.size();
    ASSERT_EQ(display_reopen(TITLE, 0), 1);
    EXPECT_TRUE(logged(mark, "ddraw.Release(window alive)"));
    EXPECT_TRUE(logged(mark, "ddraw.SetCooperativeLevel(window,0x8)"));
    EXPECT_FALSE(logged(mark, "ddraw.SetDisplayMode(320,240,32)"));
    EXPECT_EQ(display_state.fullscreen, 0);
    EXPECT_EQ(display_state.width, TEST_WIDTH);
    EXPECT_EQ(display_state.active, 1);
    EXPECT_NE(display_state.clipper, nullptr);
    EXPECT_EQ(cursor_count(), 0) << "a window leaves the cursor shown";

    size_client_area(2 * TEST_WIDTH, 2 * TEST_HEIGHT);
    RECT client{};
    ASSERT_TRUE(GetClientRect(display_state.window, &client));
    EXPECT_EQ(client.right, 2 * TEST_WIDTH);
    EXPECT_EQ(client.bottom, 2 * TEST_HEIGHT);

    mark = recorder().log.size();
    ASSERT_EQ(display_reopen(TITLE, 1), 1);
    EXPECT_TRUE(logged(mark, "ddraw.SetDisplayMode(320,240,32)"));
    EXPECT_TRUE(logged(mark, "ddraw.SetCooperativeLevel(window,0x11)"));
    EXPECT_EQ(display_state.fullscreen, 1);
    EXPECT_EQ(display_state.clipper, nullptr) << "the window's clipper belongs to the old display";
    EXPECT_EQ(cursor_count(), -1) << "fullscreen hides the cursor again";

    display_close();
    EXPECT_EQ(cursor_count(), 0);
}

TEST(DisplayReopen, AFailedOpenInTheOtherModeIsReported)
{
    RecordingScript script;
    recorder_install(script);
    ASSERT_EQ(display_open(TITLE, TEST_WIDTH, TEST_HEIGHT, 0), 1);
    recorder().script.refused_depths = {32, 24, 16};
    EXPECT_EQ(display_reopen(TITLE, 1), 0);
}

// A switch that cannot be had goes back to the mode the display was in, whichever step
// of the new open failed: nothing of the failed open is left, and the cursor is as that
// mode leaves it.
TEST(DisplayReopen, AfterAFailedSwitchTheModeItWasInOpensAgain)
{
    struct Case {
        const char* name;
        std::int32_t from_fullscreen;
        void (*refuse)(RecordingScript&);
    };
    const Case cases[] =
        {
            {"window, all depths refused", 0,
             [](RecordingScript& s) {
        s.refused_depths = {32, 24, 16};
             }},
            {"window, the flip chain refused", 0,
             [](RecordingScript& s) { s.primary_result = DDERR_GENERIC; }},
            {"fullscreen, the offscreen surface refused", 1,
             [](RecordingScript& s) { s.offscreen_result = DDERR_OUTOFMEMORY; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder_install(RecordingScript{});
        ASSERT_EQ(display_open(TITLE, TEST_WIDTH, TEST_HEIGHT, c.from_fullscreen), 1);
        c.refuse(recorder().script);
        ASSERT_EQ(display_reopen(TITLE, c.from_fullscreen ? 0 : 1), 0);

        recorder().script = RecordingScript{};
        const std::size_t mark = recorder().log.size();
        ASSERT_EQ(display_recover(TITLE, c.from_fullscreen), 1);
        EXPECT_TRUE(logged(mark, "ddraw.Release(window alive)")) << "the failed open's object";
        EXPECT_EQ(display_state.fullscreen, c.from_fullscreen);
        EXPECT_EQ(display_state.active, 1);
        EXPECT_EQ(cursor_count(), c.from_fullscreen ? -1 : 0);
        display_close();
        while (cursor_count() > 0) ShowCursor(FALSE);  // a window's close raises it to 1
    }
}

}  // namespace
