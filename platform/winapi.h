// The window, message, timer, cursor and message-box services that the demo calls, in
// the shapes of the classic desktop API, implemented by this layer over SDL2. Only what
// the program uses is declared; constants carry their customary values.
#pragma once

// On Windows the declarations are the system's own, from <windows.h>.
#if defined(_WIN32)
#include "platform/win32/winapi.h"
#else

#include <cstdint>

using BOOL = std::int32_t;
using UINT = std::uint32_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using WORD = std::uint16_t;
using SHORT = std::int16_t;
using ATOM = std::uint16_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LPCSTR = const char*;
using HANDLE = void*;

// Opaque handles; only the layer knows what stands behind them.
struct PlatformWindow;
struct PlatformModule;
struct PlatformCursor;
struct PlatformIcon;
struct PlatformBrush;
struct PlatformMenu;
using HWND = PlatformWindow*;
using HMODULE = PlatformModule*;
using HINSTANCE = PlatformModule*;
using HCURSOR = PlatformCursor*;
using HICON = PlatformIcon*;
using HBRUSH = PlatformBrush*;
using HMENU = PlatformMenu*;

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;

struct POINT {
    LONG x;
    LONG y;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;  // GetTickCount() when the message was queued
    POINT pt;
};

// The calling convention of functions the system calls back; the default one here.
#define CALLBACK

using WNDPROC = LRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;  // null: the program's own module
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

// Messages.
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_SYSKEYDOWN = 0x0104;  // a key pressed with Alt held (or F10)
constexpr UINT WM_SYSCOMMAND = 0x0112;

// Key messages' lParam: the repeat count in bits 0-15, Alt held in bit 29, the key already
// down before this message (an auto-repeat) in bit 30.
constexpr LPARAM KEY_LPARAM_ALT = LPARAM{1} << 29;
constexpr LPARAM KEY_LPARAM_REPEAT = LPARAM{1} << 30;

// WM_SYSCOMMAND commands; the low four bits of wParam are free for the system's use.
constexpr WPARAM SC_SCREENSAVE = 0xF140;
constexpr WPARAM SC_MONITORPOWER = 0xF170;

constexpr int VK_RETURN = 0x0D;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;  // Page Up
constexpr int VK_NEXT = 0x22;   // Page Down
constexpr int VK_LEFT = 0x25;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_F11 = 0x7A;
constexpr int VK_F12 = 0x7B;

constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;

constexpr UINT MB_OK = 0;
constexpr int IDOK = 1;

// Window styles.
constexpr DWORD WS_POPUP = 0x80000000u;
constexpr DWORD WS_VISIBLE = 0x10000000u;
constexpr DWORD WS_BORDER = 0x00800000u;
constexpr DWORD WS_CAPTION = 0x00C00000u;  // title bar, includes WS_BORDER
constexpr DWORD WS_SYSMENU = 0x00080000u;
constexpr DWORD WS_THICKFRAME = 0x00040000u;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000u;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000u;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// SetWindowPos flags.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;

// Cursor resource names are small integers passed in the place of a name.
inline const LPCSTR IDC_ARROW = reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(32512));

// Milliseconds since the system started (boot time, suspend included), low 32 bits: the
// count wraps to 0 after 2^32 ms, about 49.7 days.
DWORD GetTickCount();

// Takes the first waiting message that matches (filter null: any window; range 0..0: any
// message). Returns nonzero with *msg filled, or 0 at once when none waits. The window
// system's events are pumped first, so close requests, focus changes and exposures of
// the windows arrive here as WM_CLOSE, WM_ACTIVATEAPP (wParam 1/0) and WM_PAINT, in the
// order in which they happened, FIFO with the messages posted by PostQuitMessage. A
// fullscreen that the window manager gives a framed window arrives as a press of F11.
BOOL PeekMessageA(MSG* msg, HWND filter, UINT first, UINT last, UINT remove);
BOOL TranslateMessage(const MSG* msg);
// Calls the window procedure of msg->hwnd's class; 0 for WM_QUIT or a window that is gone.
LRESULT DispatchMessageA(const MSG* msg);
// Queues WM_QUIT with wParam = exit_code behind the messages already waiting.
void PostQuitMessage(int exit_code);
// Default handling: ends a paint request, destroys the window on WM_CLOSE; 0 in every case.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Bit 15 while the key is down, bit 0 when it went down since the previous query (the
// query clears it). Only VK_ESCAPE is known; any other key gives 0.
SHORT GetAsyncKeyState(int key);

// Shows a modal box (caption null: "Error") unless there is no display (neither DISPLAY
// nor WAYLAND_DISPLAY), and returns IDOK once it is dismissed. Writes nothing to stderr.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// name null: the program's own module. Otherwise a module loaded by LoadLibraryA, or null.
HMODULE GetModuleHandleA(LPCSTR name);

// Grows *rect from a client area to the outer size of a window of that style (a fixed
// frame: 8 pixels at the sides and bottom for WS_THICKFRAME, 1 for a plain border, 23
// more at the top for WS_CAPTION, 20 more for a menu).
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);  // only IDC_ARROW; else null

// Returns 0 when the class exists already for that instance or the record is unusable.
ATOM RegisterClassA(const WNDCLASSA* window_class);
// FALSE while a window of the class still exists.
BOOL UnregisterClassA(LPCSTR class_name, HINSTANCE instance);

// The outer rectangle is (x, y, width, height); the client area is what the style's frame
// leaves of it (see AdjustWindowRect). A style without WS_CAPTION gives a borderless
// window. Messages sent during creation go straight to the window procedure: WM_SYSCOMMAND
// SC_SCREENSAVE and SC_MONITORPOWER; when the procedure answers either without passing it
// on to DefWindowProcA, the screen saver and the monitor's power-down stay off while the
// window lives. Activation and exposure arrive later through the queue.
HWND CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR title, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     void* param);
// Drops the window's queued messages; nothing is sent to its procedure.
BOOL DestroyWindow(HWND window);
BOOL SetForegroundWindow(HWND window);
// Moves the window's outer top-left corner to (x, y) and sizes its outer rectangle to
// cx x cy, the client area being what the window's style leaves of it; SWP_NOMOVE and
// SWP_NOSIZE keep either as it is. insert_after is ignored (windows are not ordered here).
BOOL SetWindowPos(HWND window, HWND insert_after, int x, int y, int cx, int cy, UINT flags);
// The text of the window's title bar. FALSE for a dead window.
BOOL SetWindowTextA(HWND window, LPCSTR text);

// The window's outer rectangle on the screen: its tracked client area grown by its
// style's frame, so that SetWindowPos with it puts the window back where it is. While the
// window manager holds a framed window fullscreen, the rectangle it had before.
BOOL GetWindowRect(HWND window, RECT* rect);

// SPI_GETWORKAREA: *param (a RECT) is the part of the window's screen (the first screen
// before there is a window) that the desktop leaves to windows. Other actions: FALSE.
// Needs the video system, which the first window starts.
constexpr UINT SPI_GETWORKAREA = 0x0030;
BOOL SystemParametersInfoA(UINT action, UINT uint_param, void* param, UINT win_ini);

// The cursor's display count falls or rises by one (it starts at 0); the cursor is hidden
// while the count is below zero. Returns the new count.
int ShowCursor(BOOL show);

// Client coordinates to screen coordinates, using the window's tracked position.
BOOL ClientToScreen(HWND window, POINT* point);
// (0, 0, client width, client height); all zero while minimised. FALSE for a dead window.
BOOL GetClientRect(HWND window, RECT* rect);
BOOL OffsetRect(RECT* rect, int dx, int dy);
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);

#endif  // _WIN32
