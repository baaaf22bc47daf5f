// MessageBoxA: SDL's message box when one can be shown. Like the system's own box it
// writes nothing to stderr; the program's error report does that itself. Lines of the
// text are split at '\n', as the system's box splits them, and wrapped to fit the
// screen as the system's box wraps them; Return and Escape press its OK. SDL shows the
// box in a child process (X11) or runs a dialog program (Wayland) and waits for it; an
// end signal ends that child, so that the wait returns and the program can end.
#include <SDL.h>

#include <cstdlib>

#include "platform/sdl/failure_internal.h"
#include "platform/sdl/linux/end_signals.h"
#include "platform/sdl/message_box_internal.h"
#include "platform/sdl/wayland/driver_choice.h"
#include "platform/winapi.h"

MessageBoxWatch message_box_watch = nullptr;

namespace {

// A box needs a display. Without one SDL would fall back to a driver that shows nothing
// and could wait for a click that never comes.
bool box_wanted()
{
    const char* x_display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x_display != nullptr && x_display[0] != '\0') ||
           (wayland != nullptr && wayland[0] != '\0');
}

// The width of the first screen, asking SDL's video for it where the program has not
// started it (a failure before any window); 0 when it cannot be had.
int screen_width()
{
    const bool started = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!started) {
        failure_choose_video_driver();
        // A refused Wayland display is one that SDL's video would crash on.
        if (wayland_refusal() != nullptr) return 0;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 0;
    }
    SDL_Rect bounds{};
    const int width = SDL_GetDisplayBounds(0, &bounds) == 0 ? bounds.w : 0;
    if (!started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return width;
}

// One OK button that Return and Escape press too. Fails at once, without a box, when no
// display can be had.
void show_box(const char* message, const char* caption)
{
    const std::string text = message_box_wrap(message, message_box_columns(screen_width()));
    SDL_MessageBoxButtonData ok{};
    ok.flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    ok.buttonid = IDOK;
    ok.text = "OK";
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_ERROR;
    box.title = caption;
    box.message = text.c_str();
    box.numbuttons = 1;
    box.buttons = &ok;
    int pressed = 0;
    SDL_ShowMessageBox(&box, &pressed);
}

}  // namespace

int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT)
{
    const char* message = text != nullptr ? text : "";
    if (message_box_watch != nullptr) message_box_watch(message, caption);
    end_signals_catch();
    // A box reports a failure: an end that a signal forces during it or after it keeps
    // the failure's status.
    end_signals_set_status(1);
    if (box_wanted() && end_signals_asked() == 0) {
        end_signals_box_shown(true);
        show_box(message, caption != nullptr ? caption : "Error");
        end_signals_box_shown(false);
    }
    return IDOK;
}
