// Window classes, windows and the cursor over SDL2: a class names a window procedure,
// a window is an SDL window whose client area is the outer size less the style's frame.
// The default handling of a window's messages, which destroys it on a close request.
#include <SDL.h>

#include <cstring>

#include "platform/sdl/failure_internal.h"
#include "platform/sdl/held_keys.h"
#include "platform/sdl/icon_internal.h"
#include "platform/sdl/linux/end_signals.h"
#include "platform/sdl/linux/screen_x11.h"
#include "platform/sdl/video.h"
#include "platform/sdl/wayland/gl_free_window.h"
#include "platform/sdl/wayland/kept_window.h"
#include "platform/sdl/window_internal.h"

// An HWND points straight at one of these slots, so a handle can still be read after its window is
// destroyed: the zeroed id marks it dead. Once the slot is used again, an old handle names the new
// window.
struct PlatformWindow {
    std::uint32_t sdl_id;  // 0: a free slot
    WNDPROC procedure;
    // Index into classes; while a living window holds it, UnregisterClassA refuses to free that
    // class.
    int class_slot;
    DWORD style;
    bool keeps_screen_on;  // the procedure refused the screen saver or power-down
};

struct PlatformCursor {
    int system_cursor;
};

namespace {

constexpr int CLASS_SLOTS = 8;
constexpr int WINDOW_SLOTS = 8;
constexpr std::size_t CLASS_NAME_MAX = 64;  // bytes, terminator included

struct WindowClass {
    char name[CLASS_NAME_MAX];  // empty: a free slot
    HINSTANCE instance;
    WNDPROC procedure;
    HICON icon;
};

WindowClass classes[CLASS_SLOTS];
PlatformWindow windows[WINDOW_SLOTS];
PlatformCursor arrow_cursor{0};
int cursor_count = 0;  // the cursor shows while this is >= 0
// Compared before and after a procedure call to learn whether the message reached DefWindowProcA.
// Only equality matters, so the count may wrap.
std::uint32_t default_calls = 0;
WindowDestroyHook destroy_hook = nullptr;

// Null stands for the program's own module, so a class registered with null is also found through
// the module's real handle, and the other way round.
HINSTANCE owner_of(HINSTANCE instance)
{
    return instance != nullptr ? instance : GetModuleHandleA(nullptr);
}

// Name and instance must both match, the name with its case. Callers pass a name that is not null
// and an instance already put through owner_of.
int class_find(LPCSTR name, HINSTANCE instance)
{
    for (int i = 0; i < CLASS_SLOTS; ++i) {
        if (classes[i].name[0] != '\0' && classes[i].instance == instance &&
            std::strcmp(classes[i].name, name) == 0) {
            return i;
        }
    }
    return -1;
}

bool alive(HWND window) { return window != nullptr && window->sdl_id != 0; }

SDL_Window* sdl_window_of(HWND window)
{
    return alive(window) ? SDL_GetWindowFromID(window->sdl_id) : nullptr;
}

// Before video is up only the count is kept; CreateWindowExA calls this again once video runs, so
// that earlier ShowCursor calls take effect.
void apply_cursor()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_ShowCursor(cursor_count >= 0 ? SDL_ENABLE : SDL_DISABLE);
    }
}

// Asks the procedure as the system does before blanking the screen: the command is
// refused when the procedure answers without passing it on to DefWindowProcA.
bool refuses(HWND window, WPARAM command)
{
    // If the count is 7 before and 7 after, the procedure kept the command to itself and so
    // refused it; 8 means it was passed on.
    const std::uint32_t before = window_default_calls();
    window->procedure(window, WM_SYSCOMMAND, command, 0);
    return window_default_calls() == before;
}

HWND window_slot()
{
    for (PlatformWindow& window : windows) {
        if (window.sdl_id == 0) {
            return &window;
        }
    }
    return nullptr;
}

}  // namespace

ATOM RegisterClassA(const WNDCLASSA* window_class)
{
    // The longest name accepted is 63 bytes, which leaves room for the terminator. An empty name
    // is turned away below, because it would mark the slot as free.
    if (window_class == nullptr || window_class->lpszClassName == nullptr ||
        window_class->lpfnWndProc == nullptr ||
        std::strlen(window_class->lpszClassName) >= CLASS_NAME_MAX) {
        return 0;
    }
    const HINSTANCE instance = owner_of(window_class->hInstance);
    if (window_class->lpszClassName[0] == '\0' ||
        class_find(window_class->lpszClassName, instance) >= 0) {
        return 0;
    }
    for (int i = 0; i < CLASS_SLOTS; ++i) {
        if (classes[i].name[0] == '\0') {
            std::memcpy(classes[i].name, window_class->lpszClassName,
                        std::strlen(window_class->lpszClassName) + 1);
            classes[i].instance = instance;
            classes[i].procedure = window_class->lpfnWndProc;
            classes[i].icon = window_class->hIcon;
            return static_cast<ATOM>(0xC000 + i);  // class atoms live from 0xC000 up
        }
    }
    return 0;
}

BOOL UnregisterClassA(LPCSTR class_name, HINSTANCE instance)
{
    const int slot = class_name != nullptr ? class_find(class_name, owner_of(instance)) : -1;
    if (slot < 0) {
        return FALSE;
    }
    // Living windows refer to their class by slot number; freeing the slot under them would let
    // another class take that number.
    for (const PlatformWindow& window : windows) {
        if (window.sdl_id != 0 && window.class_slot == slot) {
            return FALSE;
        }
    }
    classes[slot] = WindowClass{};
    return TRUE;
}

HWND CreateWindowExA(DWORD, LPCSTR class_name, LPCSTR title, DWORD style, int x, int y, int width,
                     int height, HWND, HMENU menu, HINSTANCE instance, void*)
{
    // The class and a free slot are looked up before video starts, so a call that fails here
    // leaves SDL untouched.
    const int slot = class_name != nullptr ? class_find(class_name, owner_of(instance)) : -1;
    HWND window = window_slot();
    if (slot < 0 || window == nullptr) {
        return nullptr;
    }
    failure_choose_video_driver();
    end_signals_catch();
    if (!video_start()) {
        failure_note_no_display();
        return nullptr;
    }
    // The caller gives the outer size and SDL wants the inside: with insets of 3 left and right, a
    // width of 646 gives a client area of 640. An outer size smaller than its frame still gives 1
    // pixel.
    const RECT insets = window_frame_insets(style, menu != nullptr);
    const int client_w = SDL_max(1, width - insets.left - insets.right);
    const int client_h = SDL_max(1, height - insets.top - insets.bottom);
    Uint32 flags = (style & WS_VISIBLE) != 0 ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    // The screen's own pixels on a scaled desktop, so that the picture is scaled once, by
    // the presenter, and stays sharp; sizes in client coordinates are unchanged.
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared; a style
    // with only one of them gets no frame.
    if ((style & WS_CAPTION) != WS_CAPTION) {
        flags |= SDL_WINDOW_BORDERLESS;
    }
    if ((style & WS_THICKFRAME) != 0) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    flags |= wayland_gl_free_window_flag();
    // A window that DestroyWindow set aside may serve again. The position is passed only when a
    // new one is made.
    SDL_Window* sdl = kept_window_take(title != nullptr ? title : "", client_w, client_h, flags);
    if (sdl == nullptr) {
        sdl = SDL_CreateWindow(title != nullptr ? title : "", x + insets.left, y + insets.top,
                               client_w, client_h, flags);
    }
    if (sdl == nullptr) {
        failure_note_sdl("the window could not be made");
        return nullptr;
    }
    icon_show_on(classes[slot].icon, sdl);
    window_place_by_inside(sdl);
    held_keys_note_window(sdl);
    *window = PlatformWindow{SDL_GetWindowID(sdl), classes[slot].procedure, slot, style, false};
    // The slot is filled by now, as it must be: the questions below call the procedure through the
    // handle, and it may use that handle in calls of its own.
    apply_cursor();
    // Both are asked, whatever the first answers.
    const bool keeps_saver_off = refuses(window, SC_SCREENSAVE);
    const bool keeps_monitor_on = refuses(window, SC_MONITORPOWER);
    window->keeps_screen_on = keeps_saver_off || keeps_monitor_on;
    if (window->keeps_screen_on) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
    return window;
}

BOOL DestroyWindow(HWND window)
{
    SDL_Window* sdl = sdl_window_of(window);
    if (sdl == nullptr) {
        return FALSE;
    }
    // The hook runs while the slot is still filled, so it can look the window up; clearing the
    // slot comes last.
    if (destroy_hook != nullptr) {
        destroy_hook(window);
    }
    if (window->keeps_screen_on) {
        SDL_EnableScreenSaver();
    }
    // True means the SDL window lives on for a later CreateWindowExA. The handle dies in both
    // cases, since the slot is cleared below.
    if (!kept_window_keep(sdl)) {
        SDL_DestroyWindow(sdl);
    }
    *window = PlatformWindow{};
    return TRUE;
}

BOOL SetWindowTextA(HWND window, LPCSTR text)
{
    SDL_Window* sdl = sdl_window_of(window);
    if (sdl == nullptr) {
        return FALSE;
    }
    SDL_SetWindowTitle(sdl, text != nullptr ? text : "");
    return TRUE;
}

BOOL SetForegroundWindow(HWND window)
{
    SDL_Window* sdl = sdl_window_of(window);
    if (sdl == nullptr) {
        return FALSE;
    }
    SDL_RaiseWindow(sdl);
    return TRUE;
}

BOOL SetWindowPos(HWND window, HWND, int x, int y, int cx, int cy, UINT flags)
{
    SDL_Window* sdl = sdl_window_of(window);
    if (sdl == nullptr) {
        return FALSE;
    }
    // Position and size are those of the outer rectangle, as in CreateWindowExA: with insets of 3
    // left and 22 top, a move to 100, 100 puts the client area at 103, 122.
    const RECT insets = window_frame_insets(window->style, FALSE);
    if ((flags & SWP_NOSIZE) == 0) {
        SDL_SetWindowSize(sdl, SDL_max(1, cx - insets.left - insets.right),
                          SDL_max(1, cy - insets.top - insets.bottom));
    }
    if ((flags & SWP_NOMOVE) == 0) {
        SDL_SetWindowPosition(sdl, x + insets.left, y + insets.top);
    }
    return TRUE;
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR name)
{
    // The arrow is SDL's default cursor, so the handle needs no SDL object behind it.
    return name == IDC_ARROW ? &arrow_cursor : nullptr;
}

int ShowCursor(BOOL show)
{
    // A count, not a switch: two hides take it from 0 to -2, and one show then gives -1, still
    // hidden.
    cursor_count += show ? 1 : -1;
    apply_cursor();
    return cursor_count;
}

BOOL ClientToScreen(HWND window, POINT* point)
{
    SDL_Window* sdl = sdl_window_of(window);
    if (sdl == nullptr || point == nullptr) {
        return FALSE;
    }
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(sdl, &x, &y);  // the client area's top-left on the screen
    point->x += x;
    point->y += y;
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect)
{
    SDL_Window* sdl = sdl_window_of(window);
    if (sdl == nullptr || rect == nullptr) {
        return FALSE;
    }
    int w = 0;
    int h = 0;
    // A minimized window reports an empty rectangle and still succeeds, so callers must be ready
    // for a size of 0 x 0.
    if ((SDL_GetWindowFlags(sdl) & SDL_WINDOW_MINIMIZED) == 0) {
        SDL_GetWindowSize(sdl, &w, &h);
    }
    *rect = RECT{0, 0, w, h};
    return TRUE;
}

WNDPROC window_procedure(HWND window) { return alive(window) ? window->procedure : nullptr; }

DWORD window_style(HWND window) { return alive(window) ? window->style : 0; }

std::uint32_t window_sdl_id(HWND window) { return alive(window) ? window->sdl_id : 0; }

HWND window_from_sdl_id(std::uint32_t id)
{
    for (PlatformWindow& window : windows) {
        // Free slots have id 0, so without the first test a search for 0 would return an unused
        // slot as a window.
        if (id != 0 && window.sdl_id == id) {
            return &window;
        }
    }
    return nullptr;
}

void window_on_destroy(WindowDestroyHook hook) { destroy_hook = hook; }

std::uint32_t window_default_calls() { return default_calls; }

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM)
{
    ++default_calls;
    // A procedure that wants to keep its window open must answer WM_CLOSE itself. After passing it
    // on here, the handle is dead.
    if (message == WM_CLOSE) {
        DestroyWindow(window);
    }
    return 0;
}

HWND window_first()
{
    // Slot order is not age: a window made after slot 0 was freed takes that slot and comes before
    // older ones.
    for (PlatformWindow& window : windows) {
        if (window.sdl_id != 0) {
            return &window;
        }
    }
    return nullptr;
}
