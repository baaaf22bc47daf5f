// display_open: the DirectDraw library and object, the window, the display mode and the
// cooperative level, then the surfaces and the converter for the primary's pixel format.
// Each field of display_state is written as soon as its object exists; a failing step
// returns 0 at once and gives nothing back.
#include "display/display_internal.h"
#include "platform/icon_resource.h"
#include "platform/modules.h"

namespace {

constexpr DWORD STYLE_FULLSCREEN = WS_POPUP | WS_VISIBLE;
constexpr DWORD STYLE_WINDOWED = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
constexpr DWORD LEVEL_FULLSCREEN = DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN;

// "ddraw.dll", its "DirectDrawCreate", and the DirectDraw object.
bool open_ddraw()
{
    DisplayState& s = display_state;
    s.ddraw_library = LoadLibraryA("ddraw.dll");
    if (s.ddraw_library == nullptr) {
        return false;
    }
    const FARPROC entry = GetProcAddress(s.ddraw_library, "DirectDrawCreate");
    if (entry == nullptr) {
        return false;
    }
    const auto create = reinterpret_cast<DirectDrawCreateFn>(entry);
    return create(nullptr, &s.ddraw, nullptr) >= 0;
}

// A window whose outer top-left corner is at the screen's (0, 0); in a
// window its client area is width x height.
void open_window(const char* title)
{
    DisplayState& s = display_state;
    RECT rect{0, 0, s.width, s.height};
    DWORD style = STYLE_FULLSCREEN;
    if (!s.fullscreen) {
        AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
        style = STYLE_WINDOWED;
    }
    WNDCLASSA window_class{};
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = display_wndproc;
    window_class.cbClsExtra = 0;
    window_class.cbWndExtra = 0;
    window_class.hInstance = nullptr;
    window_class.hIcon = LoadIconA(s.instance, MAKEINTRESOURCEA(DEMO_ICON_RESOURCE));
    window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    window_class.hbrBackground = nullptr;
    window_class.lpszMenuName = nullptr;
    window_class.lpszClassName = DISPLAY_CLASS_NAME;
    RegisterClassA(&window_class);
    s.window = CreateWindowExA(0, DISPLAY_CLASS_NAME, title, style, 0, 0, rect.right - rect.left,
                               rect.bottom - rect.top, nullptr, nullptr, s.instance, nullptr);
    SetForegroundWindow(s.window);
}

// 32, else 24, else 16 bits per pixel; no other depth or size is tried. Returns
// the bytes per pixel of the mode set, or 0 when all three fail.
std::uint32_t set_mode()
{
    DisplayState& s = display_state;
    const DWORD w = static_cast<DWORD>(s.width);
    const DWORD h = static_cast<DWORD>(s.height);
    if (s.ddraw->SetDisplayMode(w, h, 32) >= 0) {
        return 4;
    }
    if (s.ddraw->SetDisplayMode(w, h, 24) >= 0) {
        return 3;
    }
    if (s.ddraw->SetDisplayMode(w, h, 16) >= 0) {
        return 2;
    }
    return 0;
}

// The primary's format must be RGB with a bit count that has a converter.
bool choose_converter()
{
    DisplayState& s = display_state;
    s.pixel_format.dwSize = sizeof(DDPIXELFORMAT);
    s.primary->GetPixelFormat(&s.pixel_format);
    if ((s.pixel_format.dwFlags & DDPF_RGB) == 0) {
        return false;
    }
    s.converter = converter_select(s.pixel_format.dwRGBBitCount, s.pixel_format.dwRBitMask,
                                   s.pixel_format.dwGBitMask, s.pixel_format.dwBBitMask);
    return s.converter != nullptr;
}

}  // namespace

int display_open(const char* title, std::int32_t width, std::int32_t height,
                 std::int32_t fullscreen)
{
    DisplayState& s = display_state;
    s.instance = GetModuleHandleA(nullptr);
    s.fullscreen = fullscreen;
    s.width = width;
    s.height = height;
    if (!open_ddraw()) {
        return 0;
    }
    open_window(title);
    std::uint32_t bytes_per_pixel = 0;
    if (s.fullscreen) {
        bytes_per_pixel = set_mode();
        if (bytes_per_pixel == 0) {
            return 0;
        }
    }
    if (s.ddraw->SetCooperativeLevel(s.window, s.fullscreen ? LEVEL_FULLSCREEN : DDSCL_NORMAL) <
        0) {
        return 0;
    }
    if (!display_open_surfaces(bytes_per_pixel) || !choose_converter()) {
        return 0;
    }
    s.active = 1;
    return 1;
}
