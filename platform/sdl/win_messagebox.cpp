// MessageBoxA: SDL's simple message box when one can be shown. Like the system's own box
// it writes nothing to stderr; the program's error report does that itself. Lines of the
// text are split at '\n', as the system's box splits them.
#include <SDL.h>

#include <cstdlib>

#include "platform/sdl/win_messagebox_internal.h"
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

}  // namespace

int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT)
{
    const char* message = text != nullptr ? text : "";
    if (message_box_watch != nullptr) message_box_watch(message, caption);
    if (box_wanted()) {
        // Fails at once, without a box, when no display can be had.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption != nullptr ? caption : "Error",
                                 message, nullptr);
    }
    return IDOK;
}
