// Helpers of the platform tests, and the headless video driver they run on.
#include "platform_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// Lets the platform tests run without a display and see what their windows receive. The
// environment object picks SDL's dummy driver before the first test, unless SDL_VIDEODRIVER is
// already set. make_window ties each window to recording_wndproc, which appends to the list behind
// delivered(), while the push functions put events into SDL's own queue for the layer to collect
// when it next pumps.
class HeadlessVideo : public ::testing::Environment {
public:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 0); }
};

// The variable exists only so that the registration runs during static initialisation, ahead of
// the tests. GoogleTest owns the object and deletes it.
const auto* const headless = ::testing::AddGlobalTestEnvironment(new HeadlessVideo);

std::vector<Delivered> messages;

// SDL's id of the window with that title (the layer keeps the ids to itself).
Uint32 sdl_id(const char* title)
{
    // SDL numbers windows from 1, which leaves 0 free to mean not found. The first match wins, so
    // titles must be unique among live windows, and ids above 255 are not looked at.
    for (Uint32 id = 1; id < 256; ++id) {
        SDL_Window* sdl = SDL_GetWindowFromID(id);
        if (sdl != nullptr && std::strcmp(SDL_GetWindowTitle(sdl), title) == 0) {
            return id;
        }
    }
    return 0;
}

}  // namespace

bool refuse_screen_saver = false;

std::vector<Delivered>& delivered() { return messages; }

LRESULT CALLBACK recording_wndproc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    // Recorded before the refusal is decided, so refused commands show up in delivered() as well.
    messages.push_back(Delivered{window, message, wparam});
    if (message == WM_SYSCOMMAND && refuse_screen_saver) {
        return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

HWND make_window(const char* name, DWORD style, int x, int y, int width, int height)
{
    WNDCLASSA window_class{};
    window_class.lpfnWndProc = recording_wndproc;
    window_class.lpszClassName = name;
    RegisterClassA(&window_class);
    return CreateWindowExA(0, name, name, style, x, y, width, height, nullptr, nullptr, nullptr,
                           nullptr);
}

void push_window_event(const char* title, int sdl_window_event)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = sdl_id(title);
    event.window.event = static_cast<Uint8>(sdl_window_event);
    SDL_PushEvent(&event);
}

void push_key_down(bool escape)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = escape ? SDL_SCANCODE_ESCAPE : SDL_SCANCODE_A;
    event.key.keysym.sym = escape ? SDLK_ESCAPE : SDLK_a;
    SDL_PushEvent(&event);
}

void push_quit()
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

void push_render_reset()
{
    SDL_Event event{};
    event.type = SDL_RENDER_TARGETS_RESET;
    SDL_PushEvent(&event);
}
