// MessageBoxA: SDL's simple message box when one can be shown. Like the system's own box
// it writes nothing to stderr; the program's error report does that itself. Lines of the
// text are split at '\n', as the system's box splits them. SDL shows the box in a child
// process (X11) or runs a dialog program (Wayland) and waits for it; an end signal ends
// that child, so that the wait returns and the program can end.
#include <SDL.h>

#include <cstdlib>

#include "platform/sdl/linux/end_signals.h"
#include "platform/sdl/message_box_internal.h"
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
    end_signals_catch();
    // A box reports a failure: an end that a signal forces during it or after it keeps
    // the failure's status.
    end_signals_set_status(1);
    if (box_wanted() && end_signals_asked() == 0) {
        end_signals_box_shown(true);
        // Fails at once, without a box, when no display can be had.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption != nullptr ? caption : "Error",
                                 message, nullptr);
        end_signals_box_shown(false);
    }
    return IDOK;
}
