// Switch keys held over from one window to the next. Enter and F11 switch the mode on a
// press and each switch makes a new window; a key still down then (a finger on it, or a
// release that went to the window just destroyed, as with a key sent to one window by
// another program) is new to SDL on the new window, and the X server's autorepeat of it
// would switch again and again, a new window every half second. Such a key's presses
// count as repeats until the keyboard is seen to let it go, asked before and after the
// events of each frame are read (so that a tap whose press is read with the release of
// the key before it still counts).
#include "platform/sdl/held_keys.h"

#include "platform/sdl/linux/screen_x11.h"

namespace {

constexpr SDL_Keycode SWITCH_KEYS[] = {SDLK_RETURN, SDLK_KP_ENTER, SDLK_F11};
constexpr int SWITCH_KEY_COUNT = sizeof(SWITCH_KEYS) / sizeof(SWITCH_KEYS[0]);

bool held[SWITCH_KEY_COUNT];
bool any_held = false;

int index_of(SDL_Keycode key)
{
    for (int i = 0; i < SWITCH_KEY_COUNT; ++i) {
        if (SWITCH_KEYS[i] == key) return i;
    }
    return -1;
}

void take_keyboard(SDL_Window* window, bool only_release)
{
    any_held = false;
    for (int i = 0; i < SWITCH_KEY_COUNT; ++i) {
        const bool down = window_key_down(window, SWITCH_KEYS[i]);
        held[i] = only_release ? held[i] && down : down;
        any_held = any_held || held[i];
    }
}

}  // namespace

void held_keys_note_window(SDL_Window* window) { take_keyboard(window, false); }

void held_keys_refresh(SDL_Window* window)
{
    if (!any_held) return;  // the keyboard is asked only while a key is held over
    if (window != nullptr) take_keyboard(window, true);
}

bool held_keys_repeats(SDL_Keycode key)
{
    const int i = index_of(key);
    return i >= 0 && held[i];
}
