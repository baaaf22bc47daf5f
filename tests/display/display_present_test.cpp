// Sequence tests of display_present, display_wndproc and display_close against the
// recording stand-in: the calls per frame, the converted lines byte for byte, the pause
// while inactive in fullscreen, the window messages and the order of the close.
#include <gtest/gtest.h>

#include "display/convert/convert.h"
#include "display/display.h"
#include "platform/testing.h"
#include "sequence_support.h"

namespace {

using Log = std::vector<std::string>;

// The frame converted into lines of the surface's format, with the scalar reference.
std::vector<std::uint8_t> converted(const std::vector<Pixel>& frame, DWORD bits)
{
    // Four, three or two bytes a pixel, so at 16 bits the whole picture takes 320 x 240 x 2 =
    // 153600 bytes.
    const int bytes = recorded_bytes_per_pixel(bits);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(TEST_WIDTH) * TEST_HEIGHT * bytes);
    // The expected bytes come from the scalar kernel, so a present that runs any other kernel must
    // still agree with it byte for byte.
    const LineConverter scalar =
        convert_kernel(convert_kernels_for(SimdLevel::scalar), pixel_layout_for_depth(bits));
    for (int y = 0; y < TEST_HEIGHT; ++y) {
        // Output lines lie end to end without a pitch gap, which is the layout first_bad_line
        // expects. The last argument stays at 1280 for every depth, four bytes for each of the 320
        // source pixels, while the output line shrinks to 640 bytes at 16 bits.
        scalar(out.data() + static_cast<std::size_t>(y) * TEST_WIDTH * bytes,
               frame.data() + static_cast<std::size_t>(y) * TEST_WIDTH, TEST_WIDTH * 4);
    }
    return out;
}

// Opens fullscreen at the first depth not refused; returns the log's length after it.
std::size_t open_fullscreen(std::vector<DWORD> refused, const RecordingScript& base = {})
{
    RecordingScript script = base;
    // This replaces any depths refused by base; the other settings of base are kept.
    script.refused_depths = std::move(refused);
    recorder_install(script);
    // An EXPECT, because the fatal ASSERT macros of gtest work only in functions that return void.
    EXPECT_EQ(display_open("present test", TEST_WIDTH, TEST_HEIGHT, 1), 1);
    // Tests pass this length to since(), which leaves out the calls made by the open itself.
    return recorder().log.size();
}

std::size_t open_windowed()
{
    RecordingScript script;
    script.use_mode_format = false;  // the desktop: 32 bits
    recorder_install(script);
    EXPECT_EQ(display_open("present test", TEST_WIDTH, TEST_HEIGHT, 0), 1);
    return recorder().log.size();
}

// The client area in screen coordinates, as the blit's destination must give it.
std::string client_on_screen()
{
    POINT origin{0, 0};
    // Moves the client area's corner (0,0) to its place on the screen. GetClientRect always gives
    // left and top as 0, so right and bottom are the size: a 320 x 240 client area at (100,50)
    // gives "(100,50,420,290)".
    ClientToScreen(display_state.window, &origin);
    RECT client{};
    GetClientRect(display_state.window, &client);
    return "(" + std::to_string(origin.x) + "," + std::to_string(origin.y) + "," +
           std::to_string(origin.x + client.right) + "," +
           std::to_string(origin.y + client.bottom) + ")";
}

// The full log of one shown frame when no surface is lost. Tests compare it with ==, so an
// additional, missing or reordered call fails them.
const Log FULLSCREEN_FRAME{"primary.IsLost()", "back.Lock(null,size=108,0x1,null)",
                           "back.Unlock(locked)", "primary.Flip(null,0x1)"};

// The parameter is the depth in bits that the display must end up with.
class FullscreenPresent : public ::testing::TestWithParam<DWORD> {};

TEST_P(FullscreenPresent, ConvertsEveryLineIntoTheBackBufferAndFlips)
{
    const DWORD bits = GetParam();
    std::vector<DWORD> refused;
    // Refuses every depth above the wanted one, so that the open falls through to it: 16 refuses
    // 32 and 24, 24 refuses only 32, and 32 refuses nothing.
    if (bits <= 24) refused.push_back(32);
    if (bits <= 16) refused.push_back(24);
    const std::size_t mark = open_fullscreen(refused);
    const std::vector<Pixel> frame = test_frame(TEST_WIDTH, TEST_HEIGHT);

    display_present(frame.data());

    Recorder& r = recorder();
    EXPECT_EQ(r.since(mark), FULLSCREEN_FRAME) << "the back buffer is not tested on its own";
    const int line_bytes = TEST_WIDTH * recorded_bytes_per_pixel(bits);
    // The flip has already happened, so r.front now names the buffer that was the back buffer
    // during the present. The canaries after each line are checked as well, which catches a
    // converter that writes past the line's end.
    EXPECT_EQ(first_bad_line(r.chain[r.front], TEST_HEIGHT, line_bytes, converted(frame, bits)),
              -1);
    // The other buffer was in front during the present and must still be black, which shows that
    // only the back buffer was written.
    EXPECT_EQ(first_unblack_line(r.chain[1 - r.front], TEST_HEIGHT, line_bytes), -1);
}

INSTANTIATE_TEST_SUITE_P(Depths, FullscreenPresent, ::testing::Values(32u, 24u, 16u),
                         [](const ::testing::TestParamInfo<DWORD>& param_info) {
    // Gives test names such as bits16; gtest accepts only letters, digits and underscores here.
    return "bits" + std::to_string(param_info.param);
});

TEST(DisplayPresent, InactiveFullscreenDropsFramesUntilActivatedAgain)
{
    const std::size_t mark = open_fullscreen({});
    const std::vector<Pixel> frame = test_frame(TEST_WIDTH, TEST_HEIGHT);

    display_wndproc(display_state.window, WM_ACTIVATEAPP, 0, 0);
    display_present(frame.data());
    EXPECT_EQ(recorder().since(mark), Log{}) << "no surface is touched while inactive";
    EXPECT_EQ(first_unblack_line(recorder().chain[0], TEST_HEIGHT, TEST_WIDTH * 4), -1);

    display_wndproc(display_state.window, WM_ACTIVATEAPP, 2, 0);
    EXPECT_EQ(display_state.active, 2) << "wParam is stored whole";
    display_present(frame.data());
    // The mark was taken before both presents, so a single frame in the log also proves that the
    // dropped one is not made up for later.
    EXPECT_EQ(recorder().since(mark), FULLSCREEN_FRAME);
}

// What a drawn present lent its draw, and how often.
struct DrawSeen {
    int calls = 0;
    SurfaceLines lines{};
};

void count_draw(const SurfaceLines& lines, const void* context)
{
    // The draw's context is passed as const, but the object behind it is the test's own non-const
    // DrawSeen, so writing through the cast pointer is allowed.
    auto* seen = static_cast<DrawSeen*>(const_cast<void*>(context));
    ++seen->calls;
    // Keeps the pointer and pitch for comparison only; the memory is not to be used once the
    // surface is unlocked.
    seen->lines = lines;
}

// A drawn present is drawn exactly when a present would convert: once into the locked
// back buffer with its pitch and depth, and never while inactive in fullscreen or when
// the lock gives no memory. The loop draws its frames this way, so an inactive
// fullscreen demo draws nothing.
TEST(DisplayPresent, DrawsIntoTheLockedBackBufferOnlyWhenTheFrameIsShown)
{
    struct Case {
        const char* name;
        WPARAM active;
        HRESULT lock_result;
        int draws;
        Log log;
    };
    const Case cases[] = {
        {"active", 1, DD_OK, 1, FULLSCREEN_FRAME},
        {"inactive", 0, DD_OK, 0, Log{}},
        {"lock without memory", 1, DDERR_SURFACELOST, 0,
         Log{"primary.IsLost()", "back.Lock(null,size=108,0x1,null)"}},
    };
    for (const Case& c : cases) {
        const std::size_t mark = open_fullscreen({});
        display_wndproc(display_state.window, WM_ACTIVATEAPP, c.active, 0);
        // Set after the open, so that the failing result applies to the present alone.
        recorder().script.lock_result = c.lock_result;
        // Must be read before the present, because the flip swaps the two. With front at 0 the
        // draw gets buffer 1; afterwards front is 1 and the same expression would name buffer 0.
        const int back = 1 - recorder().front;
        DrawSeen seen;
        display_present_drawn(count_draw, &seen);
        EXPECT_EQ(seen.calls, c.draws) << c.name;
        EXPECT_EQ(recorder().since(mark), c.log) << c.name;
        if (c.draws == 1) {
            EXPECT_EQ(seen.lines.first, recorder().chain[back].bytes.data()) << c.name;
            EXPECT_EQ(seen.lines.pitch, recorder().chain[back].pitch) << c.name;
            EXPECT_EQ(seen.lines.bit_count, 32u) << c.name;
        }
    }
}

TEST(DisplayPresent, RestoresALostPrimaryBeforeTheLock)
{
    const std::size_t mark = open_fullscreen({});
    recorder().lost = true;
    const std::vector<Pixel> frame = test_frame(TEST_WIDTH, TEST_HEIGHT);

    display_present(frame.data());
    // Only the primary is restored, and before the lock; the back buffer gets no IsLost or Restore
    // of its own.
    const Log expected{"primary.IsLost()", "primary.Restore()", "back.Lock(null,size=108,0x1,null)",
                       "back.Unlock(locked)", "primary.Flip(null,0x1)"};
    EXPECT_EQ(recorder().since(mark), expected);
}

TEST(DisplayPresent, AFailedLockConvertsNothingAndShowsNothing)
{
    const std::size_t mark = open_fullscreen({});
    recorder().script.lock_result = DDERR_SURFACELOST;
    const std::vector<Pixel> frame = test_frame(TEST_WIDTH, TEST_HEIGHT);

    display_present(frame.data());
    // The log ends at the lock: there is nothing to unlock, and a flip would bring up a buffer
    // without the new frame.
    const Log expected{"primary.IsLost()", "back.Lock(null,size=108,0x1,null)"};
    EXPECT_EQ(recorder().since(mark), expected);
}

TEST(DisplayPresent, WindowedBlitsOntoTheClientAreaEvenWhileInactive)
{
    const std::size_t mark = open_windowed();
    const std::vector<Pixel> frame = test_frame(TEST_WIDTH, TEST_HEIGHT);

    display_wndproc(display_state.window, WM_ACTIVATEAPP, 0, 0);
    display_present(frame.data());

    // Unlike the back buffer, the offscreen surface is asked separately whether it is lost. The
    // blit's source is always the whole frame, and its destination is in screen coordinates.
    const Log expected{
        "primary.IsLost()", "offscreen.IsLost()", "offscreen.Lock(null,size=108,0x1,null)",
        "offscreen.Unlock(locked)",
        "primary.Blt(" + client_on_screen() + ",offscreen,(0,0,320,240),0x1000000,null)"};
    EXPECT_EQ(recorder().since(mark), expected);
    EXPECT_EQ(
        first_bad_line(recorder().offscreen, TEST_HEIGHT, TEST_WIDTH * 4, converted(frame, 32)),
        -1);
}

TEST(DisplayPresent, WindowedRestoresEachLostSurface)
{
    const std::size_t mark = open_windowed();
    recorder().lost = true;  // Restore of the primary clears it for both
    const std::vector<Pixel> frame = test_frame(TEST_WIDTH, TEST_HEIGHT);

    display_present(frame.data());
    const Log head{"primary.IsLost()", "primary.Restore()", "offscreen.IsLost()",
                   "offscreen.Lock(null,size=108,0x1,null)"};
    const Log log = recorder().since(mark);
    // Fatal on purpose: with fewer than four entries the range copied below would run past the end
    // of the log.
    ASSERT_GE(log.size(), head.size());
    EXPECT_EQ(Log(log.begin(), log.begin() + 4), head);
}

TEST(DisplayWndproc, PaintInFullscreenFlipsOnceAndEndsWithTheDefault)
{
    const std::size_t mark = open_fullscreen({});
    const std::vector<Pixel> frame = test_frame(TEST_WIDTH, TEST_HEIGHT);
    display_present(frame.data());
    display_wndproc(display_state.window, WM_ACTIVATEAPP, 0, 0);  // paint ignores active
    const std::size_t before_paint = recorder().log.size();
    const std::uint32_t defaults = platform_default_calls();

    EXPECT_EQ(display_wndproc(display_state.window, WM_PAINT, 0, 0), 0);

    // A paint shows what the buffers already hold, so no lock and no conversion may appear.
    EXPECT_EQ(recorder().since(before_paint), Log{"primary.Flip(null,0x1)"});
    EXPECT_EQ(platform_default_calls(), defaults + 1);
    Recorder& r = recorder();
    EXPECT_EQ(first_unblack_line(r.chain[r.front], TEST_HEIGHT, TEST_WIDTH * 4), -1)
        << "the buffer behind the frame, black since set-up, comes to the front";
    (void)mark;
}

TEST(DisplayWndproc, PaintInAWindowBlitsForTheWindowThatGotIt)
{
    const std::size_t mark = open_windowed();
    display_wndproc(display_state.window, WM_PAINT, 0, 0);
    EXPECT_EQ(recorder().since(mark), Log{"primary.Blt(" + client_on_screen() +
                                          ",offscreen,(0,0,320,240),0x1000000,null)"});
}

// The messages that need no open display.
TEST(DisplayWndproc, PaintBeforeTheSurfacesExistOnlyGetsTheDefault)
{
    recorder_install(RecordingScript{});
    const std::uint32_t defaults = platform_default_calls();
    EXPECT_EQ(display_wndproc(nullptr, WM_PAINT, 0, 0), 0);
    EXPECT_EQ(platform_default_calls(), defaults + 1);
    EXPECT_TRUE(recorder().log.empty());
}

TEST(DisplayWndproc, RefusesOnlyTheExactScreenSaverAndPowerCommands)
{
    struct Case {
        WPARAM command;
        bool refused;
    };
    // The near misses catch a loose comparison. Masking with 0xFFF0 would turn 0xF14F into 0xF140
    // and refuse it, and cutting the value to 16 bits would do the same to 0x1F140.
    const Case cases[] = {{0xF140, true},  {0xF170, true},  {0xF141, false}, {0xF14F, false},
                          {0xF171, false}, {0xF17F, false}, {0xF060, false}, {0x1F140, false}};
    for (const Case& c : cases) {
        const std::uint32_t defaults = platform_default_calls();
        const LRESULT result = display_wndproc(nullptr, WM_SYSCOMMAND, c.command, 0);
        // An unchanged count means the message never reached the default handler, which is what
        // refusing it amounts to.
        EXPECT_EQ(platform_default_calls() == defaults, c.refused) << std::hex << c.command;
        if (c.refused) {
            EXPECT_EQ(result, 0);
        }
    }
}

TEST(DisplayWndproc, CloseRequestPostsQuitAndKeepsTheWindow)
{
    const std::uint32_t defaults = platform_default_calls();
    EXPECT_EQ(display_wndproc(nullptr, WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(platform_default_calls(), defaults) << "the default would destroy the window";
    MSG msg{};
    // Removing the message also keeps the quit from reaching a later test in the same process.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 0u);
    // An empty queue shows that the quit was posted once.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST(DisplayWndproc, ActivationStoresAnyNonzeroValueAsActive)
{
    // The last two values guard the width of the test for zero: 0x80000000 is negative as a signed
    // 32-bit number, and 1 shifted left by 32 becomes 0 if simply cut to 32 bits.
    const struct {
        WPARAM wparam;
        bool active;
    } cases[] = {{0, false},
                 {1, true},
                 {7, true},
                 {0x80000000u, true},
                 {static_cast<WPARAM>(1) << 32, true}};
    for (const auto& c : cases) {
        const std::uint32_t defaults = platform_default_calls();
        display_wndproc(nullptr, WM_ACTIVATEAPP, c.wparam, 0);
        EXPECT_EQ(display_state.active != 0, c.active) << c.wparam;
        EXPECT_EQ(platform_default_calls(), defaults + 1);
    }
}

TEST(DisplayClose, ReleasesPrimaryThenDirectDrawThenDestroysWindowAndClass)
{
    const std::size_t mark = open_fullscreen({});
    // Copied before the close, so that the old handle can be queried afterwards.
    HWND window = display_state.window;

    display_close();

    EXPECT_EQ(recorder().since(mark), (Log{"primary.Release()", "ddraw.Release(window alive)"}))
        << "no release of the back buffer, nothing after the DirectDraw object";
    EXPECT_EQ(display_state.ddraw, nullptr);
    RECT rect;
    EXPECT_FALSE(GetClientRect(window, &rect)) << "the window is destroyed";
    // Registering a class name again fails while the first registration stands, so success proves
    // that the close removed it.
    WNDCLASSA again{};
    again.lpfnWndProc = display_wndproc;
    again.lpszClassName = "morvit";
    EXPECT_NE(RegisterClassA(&again), 0) << "the class was unregistered";
    // ShowCursor returns the new count, so -1 here means it stood at 0 after the close. The query
    // itself lowers the count by one.
    EXPECT_EQ(ShowCursor(FALSE), -1) << "the cursor's count is back at zero";
}

TEST(DisplayClose, InAWindowRaisesTheCursorCountAboveZero)
{
    const std::size_t mark = open_windowed();
    display_close();
    EXPECT_EQ(recorder().since(mark), (Log{"primary.Release()", "ddraw.Release(window alive)"}));
    // The windowed open leaves the count at 0 and the close raises it to 1, so this call returns
    // 0.
    EXPECT_EQ(ShowCursor(FALSE), 0);
}

}  // namespace
