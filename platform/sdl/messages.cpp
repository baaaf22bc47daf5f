// The message queue over SDL2's events: a fixed FIFO of window messages filled from SDL's
// events and by PostQuitMessage, dispatched to the class's window procedure; the Escape
// key's state for GetAsyncKeyState.
#include <SDL.h>

#include <cstring>

#include "platform/sdl/held_keys.h"
#include "platform/sdl/linux/end_signals.h"
#include "platform/sdl/video_lost.h"
#include "platform/sdl/window_internal.h"

namespace {

// Room for the events of many frames; a message that finds the queue full is dropped,
// except WM_QUIT, which takes the place of the newest message so that the end is seen.
constexpr int QUEUE_CAPACITY = 128;

MSG queue[QUEUE_CAPACITY];
int queue_count = 0;
bool escape_pressed = false;  // Escape went down since the last GetAsyncKeyState
FrameEndHook frame_end_hook = nullptr;

bool paint_waiting(HWND window)
{
    for (int i = 0; i < queue_count; ++i) {
        if (queue[i].message == WM_PAINT && queue[i].hwnd == window) {
            return true;
        }
    }
    return false;
}

void remove_at(int index)
{
    std::memmove(&queue[index], &queue[index + 1],
                 sizeof(MSG) * static_cast<std::size_t>(queue_count - index - 1));
    --queue_count;
}

void drop_window(HWND window)
{
    for (int i = queue_count - 1; i >= 0; --i) {
        if (queue[i].hwnd == window) {
            remove_at(i);
        }
    }
}

void post(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    // Whatever is queued is dropped with its window: the slot of a destroyed window is
    // given to the next one made, which must not receive the old one's messages.
    window_on_destroy(drop_window);
    // Exposures coalesce: one waiting paint repaints the whole client area.
    if (message == WM_PAINT && paint_waiting(window)) {
        return;
    }
    if (queue_count == QUEUE_CAPACITY) {
        if (message != WM_QUIT) {
            return;
        }
        --queue_count;
    }
    queue[queue_count++] = MSG{window, message, wparam, lparam, GetTickCount(), POINT{0, 0}};
}

void translate_window_event(const SDL_WindowEvent& event)
{
    HWND window = window_from_sdl_id(event.windowID);
    if (window == nullptr) {
        return;
    }
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: post(window, WM_CLOSE, 0, 0); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: post(window, WM_ACTIVATEAPP, 1, 0); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: post(window, WM_ACTIVATEAPP, 0, 0); break;
    case SDL_WINDOWEVENT_EXPOSED: post(window, WM_PAINT, 0, 0); break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // The window manager's fullscreen asks for what F11 asks for: the program's own.
        if (window_note_placement(window)) post(window, WM_KEYDOWN, VK_F11, 1);
        break;
    default: break;
    }
}

// The keys that the program acts on, as key messages: Enter and F11, which switch
// between fullscreen and a window, the clock's keys (Space, the arrows, Page Up and
// Down, F12) and the views' (1, 2, 3, G, T); other keys are only seen through GetAsyncKeyState.
WPARAM virtual_key(SDL_Keycode sym)
{
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_F11: return VK_F11;
    case SDLK_F12: return VK_F12;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    // The views inside the frame: Windows names the keys of digits and letters by their
    // characters, '1' and 'G'.
    case SDLK_1: return '1';
    case SDLK_2: return '2';
    case SDLK_3: return '3';
    case SDLK_g: return 'G';
    case SDLK_t: return 'T';
    default: return 0;
    }
}

void translate_key(const SDL_KeyboardEvent& key)
{
    const WPARAM code = virtual_key(key.keysym.sym);
    if (code == 0) {
        return;
    }
    HWND window = window_from_sdl_id(key.windowID);
    if (window == nullptr) {
        window = window_first();
    }
    if (window == nullptr) {
        return;
    }
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    const bool repeat = key.repeat != 0 || held_keys_repeats(key.keysym.sym);
    LPARAM lparam = 1 | (alt ? KEY_LPARAM_ALT : 0) | (repeat ? KEY_LPARAM_REPEAT : 0);
    post(window, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, code, lparam);
}

void translate(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_WINDOWEVENT: translate_window_event(event.window); break;
    case SDL_QUIT: {
        // SDL's Wayland driver asks to quit when the compositor has gone. Any other
        // request to end from outside asks the window to close.
        HWND window = window_first();
        if (window != nullptr && screen_display_gone(window_sdl_id(window))) {
            screen_report_lost();
        }
        if (window != nullptr) {
            post(window, WM_CLOSE, 0, 0);
        }
        break;
    }
    case SDL_KEYDOWN:
        if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE && event.key.repeat == 0) {
            escape_pressed = true;
        }
        translate_key(event.key);
        break;
    default: break;
    }
}

bool matches(const MSG& msg, HWND filter, UINT first, UINT last)
{
    if (filter != nullptr && msg.hwnd != filter) {
        return false;
    }
    return (first == 0 && last == 0) || (msg.message >= first && msg.message <= last);
}

}  // namespace

void messages_pump()
{
    // A request to end from outside: the window is asked to close, as by its close button.
    HWND first = window_first();
    if (first != nullptr && end_signals_take() != 0) {
        post(first, WM_CLOSE, 0, 0);
    }
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
        return;
    }
    held_keys_refresh(SDL_GetWindowFromID(window_sdl_id(window_first())));
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        translate(event);
    }
    held_keys_refresh(SDL_GetWindowFromID(window_sdl_id(window_first())));
}

BOOL PeekMessageA(MSG* msg, HWND filter, UINT first, UINT last, UINT remove)
{
    if (msg == nullptr) {
        return FALSE;
    }
    messages_pump();
    for (int i = 0; i < queue_count; ++i) {
        if (matches(queue[i], filter, first, last)) {
            *msg = queue[i];
            if ((remove & PM_REMOVE) != 0) {
                remove_at(i);
            }
            return TRUE;
        }
    }
    if ((remove & PM_REMOVE) != 0) {
        if (frame_end_hook != nullptr) {
            frame_end_hook();
        }
    }
    return FALSE;
}

void messages_on_frame_end(FrameEndHook hook) { frame_end_hook = hook; }

BOOL TranslateMessage(const MSG*)
{
    return FALSE;  // no character messages are made from key messages
}

LRESULT DispatchMessageA(const MSG* msg)
{
    if (msg == nullptr) {
        return 0;
    }
    WNDPROC procedure = window_procedure(msg->hwnd);
    if (procedure == nullptr) {
        return 0;
    }
    return procedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exit_code)
{
    // Events that happened before the call are queued before the quit message.
    messages_pump();
    post(nullptr, WM_QUIT, static_cast<WPARAM>(static_cast<std::intptr_t>(exit_code)), 0);
}

SHORT GetAsyncKeyState(int key)
{
    if (key != VK_ESCAPE) {
        return 0;
    }
    messages_pump();  // so that a press is seen even when nobody peeked
    std::uint16_t state = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        const Uint8* keys = SDL_GetKeyboardState(nullptr);
        if (keys[SDL_SCANCODE_ESCAPE] != 0) {
            state |= 0x8000u;
        }
    }
    if (escape_pressed) {
        state |= 0x0001u;
        escape_pressed = false;
    }
    return static_cast<SHORT>(state);
}
