// The message queue over SDL's events: window events become window messages in the order
// they happened, FIFO with PostQuitMessage; what stays queued behind WM_QUIT; dispatch to
// the class's procedure; the Escape latch; the screen saver decided at creation.
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>

#include "platform/testing.h"
#include "platform_support.h"

namespace {

// Feeds SDL events, signals and posted quits into the message layer and checks what comes out of
// PeekMessageA. The usual course is to make a window, drain what its creation queued, push events
// and compare the messages drained next; tests of the window procedure look at delivered()
// instead. That list is shared by the tests, so it is cleared before its entries are counted.
// push_window_event finds its window by title, so each test uses a title of its own.
constexpr DWORD POPUP = WS_POPUP | WS_VISIBLE;

// Takes messages until the queue has none left. PeekMessageA returns true for WM_QUIT too, unlike
// GetMessage, so the loop goes on past a quit and also returns what was queued behind it. Nothing
// is dispatched, so a drained WM_CLOSE destroys no window.
std::vector<MSG> drain()
{
    std::vector<MSG> taken;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        taken.push_back(msg);
    }
    return taken;
}

TEST(Messages, WindowEventsAndQuitArriveInTheOrderTheyHappened)
{
    HWND window = make_window("order", POPUP, 0, 0, 64, 48);
    ASSERT_NE(window, nullptr);
    drain();  // whatever the creation itself produced
    push_window_event("order", SDL_WINDOWEVENT_CLOSE);
    push_window_event("order", SDL_WINDOWEVENT_FOCUS_GAINED);
    push_window_event("order", SDL_WINDOWEVENT_FOCUS_LOST);
    push_window_event("order", SDL_WINDOWEVENT_EXPOSED);
    push_window_event("order", SDL_WINDOWEVENT_MOVED);  // no message of its own
    PostQuitMessage(3);
    push_window_event("order", SDL_WINDOWEVENT_FOCUS_GAINED);

    const std::vector<MSG> taken = drain();
    // Seven steps give six messages, since the move has none. Focus gained and lost differ only in
    // wparam, 1 and 0; the quit has no window and carries its exit code, 3, in wparam.
    const struct {
        HWND window;
        UINT message;
        WPARAM wparam;
    } expected[] = {{window, WM_CLOSE, 0},       {window, WM_ACTIVATEAPP, 1},
                    {window, WM_ACTIVATEAPP, 0}, {window, WM_PAINT, 0},
                    {nullptr, WM_QUIT, 3},       {window, WM_ACTIVATEAPP, 1}};
    // Must stop the test on a mismatch: the loop below indexes expected by the size of taken.
    ASSERT_EQ(taken.size(), std::size(expected));
    for (std::size_t i = 0; i < taken.size(); ++i) {
        EXPECT_EQ(taken[i].hwnd, expected[i].window) << i;
        EXPECT_EQ(taken[i].message, expected[i].message) << i;
        EXPECT_EQ(taken[i].wParam, expected[i].wparam) << i;
    }
}

TEST(Messages, MessagesBehindTheQuitStayQueuedAndPeekWithoutRemoveKeepsThem)
{
    HWND window = make_window("behind", POPUP, 0, 0, 64, 48);
    drain();
    PostQuitMessage(0);
    push_window_event("behind", SDL_WINDOWEVENT_CLOSE);

    MSG msg;
    // The peek without removal has to leave the quit at the head, so the next call returns WM_QUIT
    // a second time and only the third reaches WM_CLOSE.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_CLOSE);
    EXPECT_EQ(msg.hwnd, window);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST(Messages, ExposuresCoalesceIntoOnePaint)
{
    make_window("paint", POPUP, 0, 0, 64, 48);
    drain();
    push_window_event("paint", SDL_WINDOWEVENT_EXPOSED);
    push_window_event("paint", SDL_WINDOWEVENT_EXPOSED);
    const std::vector<MSG> taken = drain();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].message, WM_PAINT);
}

TEST(Messages, AQuitRequestFromOutsideAsksTheWindowToClose)
{
    HWND window = make_window("quit", POPUP, 0, 0, 64, 48);
    drain();
    // SDL_QUIT names no window. The layer has to turn it into WM_CLOSE with the handle of the
    // window made here, not into WM_QUIT.
    push_quit();
    const std::vector<MSG> taken = drain();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].message, WM_CLOSE);
    EXPECT_EQ(taken[0].hwnd, window);
}

TEST(Messages, EndSignalsAskTheWindowToCloseEachTime)
{
    platform_end_signals_forced(false);  // the test process is not to be ended by them
    HWND window = make_window("signals", POPUP, 0, 0, 64, 48);
    drain();
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal_number);
        ASSERT_EQ(raise(signal_number), 0);
        // Draining inside the loop shows that each signal queues a close of its own. The window
        // outlives all three because the closes are taken off the queue without being dispatched.
        const std::vector<MSG> taken = drain();
        ASSERT_EQ(taken.size(), 1u);
        EXPECT_EQ(taken[0].message, WM_CLOSE);
        EXPECT_EQ(taken[0].hwnd, window);
    }
}

TEST(Messages, DispatchCallsTheClassProcedureAndDropsWhatHasNoWindow)
{
    HWND window = make_window("dispatch", POPUP, 0, 0, 64, 48);
    drain();
    // Cleared after make_window, not before, because the creation itself sends WM_SYSCOMMAND
    // messages to the procedure and they would be counted below.
    delivered().clear();
    push_window_event("dispatch", SDL_WINDOWEVENT_FOCUS_GAINED);
    PostQuitMessage(0);
    for (const MSG& msg : drain()) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    ASSERT_EQ(delivered().size(), 1u) << "WM_QUIT has no window to go to";
    EXPECT_EQ(delivered()[0].window, window);
    EXPECT_EQ(delivered()[0].message, WM_ACTIVATEAPP);
    EXPECT_EQ(delivered()[0].wparam, 1u);
}

TEST(Messages, DestroyingAWindowDropsItsQueuedMessages)
{
    HWND window = make_window("dropped", POPUP, 0, 0, 64, 48);
    drain();
    push_window_event("dropped", SDL_WINDOWEVENT_EXPOSED);
    MSG msg;
    // Peeking without removal proves that the paint is queued and leaves it there, so the empty
    // drain after DestroyWindow can only mean that the destruction dropped it.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_TRUE(drain().empty());
    EXPECT_FALSE(DestroyWindow(window));
}

TEST(Messages, DefaultHandlingOfCloseDestroysTheWindow)
{
    HWND window = make_window("default", POPUP, 0, 0, 64, 48);
    // Only the growth is compared, as creating the window may already have passed messages to
    // DefWindowProcA through recording_wndproc.
    const std::uint32_t before = platform_default_calls();
    EXPECT_EQ(DefWindowProcA(window, WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(platform_default_calls(), before + 1);
    RECT rect;
    // A handle that no longer yields a client rectangle is the sign that the window is gone.
    EXPECT_FALSE(GetClientRect(window, &rect));
}

TEST(Messages, EscapeIsLatchedUntilTheNextQueryEvenWithoutPeeking)
{
    make_window("escape", POPUP, 0, 0, 64, 48);
    drain();
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
    push_key_down(false);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0) << "another key";
    // The exposure goes in ahead of the key, so the query must pump past it to find Escape and
    // still keep it for the drain at the end. That drain finds one message, so the two key presses
    // produced none.
    push_window_event("escape", SDL_WINDOWEVENT_EXPOSED);
    push_key_down(true);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE) & 1, 1) << "pressed since the last query";
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0) << "the query cleared it";
    EXPECT_EQ(GetAsyncKeyState('A'), 0);
    const std::vector<MSG> taken = drain();
    ASSERT_EQ(taken.size(), 1u) << "the events pumped by the query stay queued";
    EXPECT_EQ(taken[0].message, WM_PAINT);
}

TEST(Messages, ScreenSaverStaysOffWhileARefusingWindowLives)
{
    // Has to be set before make_window, because the commands are sent during creation and the
    // answers decide the saver's state then.
    refuse_screen_saver = true;
    delivered().clear();
    HWND window = make_window("saver", POPUP, 0, 0, 64, 48);
    ASSERT_EQ(delivered().size(), 2u) << "both commands are asked at creation";
    EXPECT_EQ(delivered()[0].message, WM_SYSCOMMAND);
    EXPECT_EQ(delivered()[0].wparam, SC_SCREENSAVE);
    EXPECT_EQ(delivered()[1].wparam, SC_MONITORPOWER);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    DestroyWindow(window);
    // Destroying the window may also shut down SDL's video subsystem, and SDL then reports the
    // saver as disabled; either outcome is accepted.
    EXPECT_TRUE(SDL_IsScreenSaverEnabled() || SDL_WasInit(SDL_INIT_VIDEO) == 0);
}

TEST(Messages, ScreenSaverAllowedWhenTheCommandsArePassedOn)
{
    // Set explicitly, since the test above leaves the flag on.
    refuse_screen_saver = false;
    make_window("allowed", POPUP, 0, 0, 64, 48);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST(Messages, PeekWithoutAnyWindowGivesOnlyPostedMessages)
{
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    PostQuitMessage(-1);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    // wParam is unsigned, so the exit code must be sign-extended on its way in. Widened without
    // its sign, -1 would read back as 4294967295 on a 64-bit build.
    EXPECT_EQ(static_cast<std::intptr_t>(msg.wParam), -1);
}

}  // namespace
