// The frame loop's message pump and Escape test on the real platform layer (SDL's dummy
// video driver, no X server).
#include "app/frame_loop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/frame/frame_step.h"
#include "display/display.h"
#include "platform/testing.h"
#include "platform_support.h"

namespace {

constexpr DWORD POPUP = WS_POPUP | WS_VISIBLE;

// Takes messages off the queue without dispatching them, so what creating a window left there
// neither reaches the window procedure nor mixes with the events a test pushes next.
void drain_now()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

// The queue holds focus gained, quit, exposed, in that order. The pump must dispatch the first,
// return 1 at the quit and stop there.
TEST(FrameLoop, QuitInABurstLeavesTheMessagesBehindItQueued)
{
    HWND window = make_window("burst", POPUP, 0, 0, 64, 48);
    ASSERT_NE(window, nullptr);
    drain_now();
    // Cleared only after the drain, so the size of 1 checked below counts from the first pushed
    // event.
    delivered().clear();
    push_window_event("burst", SDL_WINDOWEVENT_FOCUS_GAINED);
    PostQuitMessage(0);
    push_window_event("burst", SDL_WINDOWEVENT_EXPOSED);

    MSG msg{};
    EXPECT_EQ(frame_loop_pump(&msg), 1);
    EXPECT_EQ(msg.message, WM_QUIT);
    ASSERT_EQ(delivered().size(), 1u);
    EXPECT_EQ(delivered()[0].message, WM_ACTIVATEAPP);

    // PM_NOREMOVE looks at the paint without taking it off the queue or dispatching it, so the
    // count of delivered messages must stay at 1.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) << "the paint behind the quit";
    EXPECT_EQ(msg.message, WM_PAINT);
    EXPECT_EQ(delivered().size(), 1u) << "nothing behind the quit was dispatched";
}

TEST(FrameLoop, AnEmptyQueueEndsThePumpWithoutQuitting)
{
    make_window("empty", POPUP, 0, 0, 64, 48);
    MSG msg{};
    // This call's result is not checked: it uses up what creating the window queued, so that the
    // next call meets an empty queue.
    frame_loop_pump(&msg);
    EXPECT_EQ(frame_loop_pump(&msg), 0);
    push_window_event("empty", SDL_WINDOWEVENT_EXPOSED);
    EXPECT_EQ(frame_loop_pump(&msg), 0);
    EXPECT_EQ(msg.message, WM_PAINT);
}

// Press and release are both queued before the second look, so the key is already up by then.
// Asking only whether it is down now would miss it; the press itself has to be remembered until a
// look reports it.
TEST(FrameLoop, EscapePressedAndReleasedBetweenTwoLooksEndsTheLoop)
{
    make_window("escape", POPUP, 0, 0, 64, 48);
    drain_now();
    EXPECT_EQ(frame_loop_escape(), 0);
    push_key_down(true);
    SDL_Event up{};
    up.type = SDL_KEYUP;
    up.key.state = SDL_RELEASED;
    up.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    up.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&up);
    EXPECT_EQ(frame_loop_escape(), 1);
    EXPECT_EQ(frame_loop_escape(), 0) << "the press counts once";
}

// Queues a press with no release after it. A nonzero repeat marks it as the autorepeat of a held
// key, as SDL does.
void push_key(SDL_Keycode sym, Uint16 mod, Uint8 repeat)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeat;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
}

// F11 asks with or without Alt. Enter, on the main block or the keypad, asks only with an Alt key,
// so Enter alone or with Ctrl does not.
TEST(FrameLoop, AltEnterAndF11AskForTheOtherModeOtherKeysDoNot)
{
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        Uint8 repeat;
        int asked;
    };
    const Case cases[] = {
        {SDLK_F11, KMOD_NONE, 0, 1},
        {SDLK_F11, KMOD_LALT, 0, 1},
        {SDLK_RETURN, KMOD_LALT, 0, 1},
        {SDLK_RETURN, KMOD_RALT, 0, 1},
        {SDLK_KP_ENTER, KMOD_LALT, 0, 1},
        {SDLK_RETURN, KMOD_NONE, 0, 0},
        {SDLK_RETURN, KMOD_LCTRL, 0, 0},
        {SDLK_F10, KMOD_NONE, 0, 0},
        {SDLK_a, KMOD_LALT, 0, 0},
        // A held key repeats: only its first press switches.
        {SDLK_F11, KMOD_NONE, 1, 0},
        {SDLK_RETURN, KMOD_LALT, 1, 0},
    };
    make_window("keys", POPUP, 0, 0, 64, 48);
    drain_now();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << SDL_GetKeyName(c.sym) << " mod " << c.mod << " repeat " << int(c.repeat));
        push_key(c.sym, c.mod, c.repeat);
        MSG msg{};
        // Set back to 0 for each case, so a 1 can only come from the key just pushed.
        int asked = 0;
        EXPECT_EQ(frame_loop_pump(&msg, &asked), 0);
        EXPECT_EQ(asked, c.asked);
    }
}

// Nobody sees a frame while another application has the fullscreen display: none is
// drawn (the scalar table's scratch and the back buffer stay as they were) and none is
// presented. The first frame after the display is active again is drawn and shown.
TEST(FrameLoop, InactiveFullscreenDrawsNothing)
{
    DisplayChoice choice{};
    choice.title = "inactive";
    choice.fullscreen = 1;
    choice.window_scale = 1;
    ASSERT_EQ(frame_loop_open_display(choice), 1);
    drain_now();
    std::vector<Pixel> texture(256 * 256, 0x00FFFFFFu);
    std::vector<Pixel> image(FRAME_PIXELS, 0x00808080u);
    std::vector<Pixel> text(FRAME_PIXELS, 0x00102030u);
    const Pictures pictures{texture.data(), image.data(), text.data()};
    const GridPtr grid(grid_create(FRAME_WIDTH, FRAME_HEIGHT));
    // The fill is a marker: a stage that wrote its pixels here would break the comparison below.
    std::vector<Pixel> scratch(FRAME_PIXELS, 0xDEADBEEFu);

    push_window_event("inactive", SDL_WINDOWEVENT_FOCUS_LOST);
    MSG msg{};
    frame_loop_pump(&msg);
    ASSERT_EQ(display_state.active, 0);
    // Read after the focus loss is pumped, so presents made while opening the display do not
    // count.
    const std::uint32_t presents = platform_presents();
    frame_step_into(FrameScene{scratch.data(), grid.get(), &pictures}, 1000, display_present_drawn);
    EXPECT_EQ(platform_presents(), presents);
    EXPECT_EQ(scratch, std::vector<Pixel>(FRAME_PIXELS, 0xDEADBEEFu)) << "no stage ran";
    DDSURFACEDESC desc{};
    // DirectDraw requires dwSize to be set before the call to Lock.
    desc.dwSize = DDSURFACEDESC_SIZE;
    ASSERT_EQ(display_state.back_surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    const auto* lines = static_cast<const std::uint8_t*>(desc.lpSurface);
    const std::vector<std::uint8_t> black(FRAME_WIDTH * 4u, 0);
    for (int y = 0; y < FRAME_HEIGHT; ++y) {
        // Rows start lPitch bytes apart, which can be more than FRAME_WIDTH * 4; only the pixels
        // are compared, not any padding after them.
        EXPECT_EQ(std::memcmp(lines + y * desc.lPitch, black.data(), black.size()), 0) << y;
    }
    // The lock has to end before the next frame can be drawn to this surface and presented.
    display_state.back_surface->Unlock(desc.lpSurface);

    push_window_event("inactive", SDL_WINDOWEVENT_FOCUS_GAINED);
    frame_loop_pump(&msg);
    ASSERT_NE(display_state.active, 0);
    // The scene and clock value are the same as before, so only the active state can make the
    // difference.
    frame_step_into(FrameScene{scratch.data(), grid.get(), &pictures}, 1000, display_present_drawn);
    EXPECT_EQ(platform_presents(), presents + 1);
    display_close();
}

TEST(FrameLoop, TheViewersKeysPauseStepAndAskForTheFrame)
{
    make_window("keys", POPUP, 0, 0, 64, 48);
    drain_now();
    FrameControls controls;
    controls.clock = clock_control_start(GetTickCount(), 5000u, false);
    controls.shown = 5003;  // the frame on the screen when Space is pressed
    struct Step {
        SDL_Keycode sym;
        Uint8 repeat;
        std::uint32_t held;  // the clock value held after the key
    };
    // The held values build on each other. Space holds the shown 5003, not the clock's own value.
    // Right then moves by a sixtieth of a second, rounded: 5019.67 gives 5020, 5036.33 gives 5036,
    // then 5053. Left goes back to 5036, and Page Up and Page Down move by 1000. A repeated Right
    // still steps, while a repeated Space and the A key change nothing.
    const Step steps[] = {
        {SDLK_SPACE, 0, 5003},    {SDLK_RIGHT, 0, 5020}, {SDLK_RIGHT, 1, 5036},
        {SDLK_RIGHT, 1, 5053},    {SDLK_LEFT, 0, 5036},  {SDLK_PAGEUP, 0, 6036},
        {SDLK_PAGEDOWN, 0, 5036}, {SDLK_SPACE, 1, 5036}, {SDLK_a, 0, 5036},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(SDL_GetKeyName(step.sym));
        push_key(step.sym, KMOD_NONE, step.repeat);
        MSG msg{};
        EXPECT_EQ(frame_loop_pump(&msg, nullptr, &controls), 0);
        ASSERT_TRUE(controls.clock.paused) << "a repeated Space does not resume";
        // Read as if 777 ms later: a held clock must give the same value however much time passes.
        EXPECT_EQ(clock_control_value(controls.clock, GetTickCount() + 777), step.held);
    }
    EXPECT_FALSE(controls.save_asked);
    // Both keys wait for one pump, which must act on each of them.
    push_key(SDLK_F12, KMOD_NONE, 0);
    push_key(SDLK_SPACE, KMOD_NONE, 0);
    MSG msg{};
    frame_loop_pump(&msg, nullptr, &controls);
    EXPECT_TRUE(controls.save_asked);
    EXPECT_FALSE(controls.clock.paused);
    const std::uint32_t now = GetTickCount();
    // The clock resumes from 5036, so 100 ms later it reads 5136 plus the few milliseconds since
    // the pump. The subtraction is unsigned, so one comparison checks both ends: 5138 gives 2 and
    // passes, while 5135 wraps to 4294967295 and fails.
    EXPECT_LE(clock_control_value(controls.clock, now + 100) - 5136u, 100u)
        << "on from the frame held";
}

}  // namespace
