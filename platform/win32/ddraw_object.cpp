// Our DirectDraw object over the system's: the mode asked for, and, where the screen has
// no mode of the frame's size, the scaled fullscreen frame in the desktop's mode; the
// cooperative level that goes with it; and the surfaces of each kind.
#include <cstdio>
#include <new>

#include "platform/win32/ddraw_object.h"

DirectDrawCreateFn ddraw_system_create = nullptr;

namespace {

constexpr DWORD CHAIN_CAPS = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;

ScreenLayout layout_of_depth(DWORD bits)
{
    switch (bits) {
    case 32: return ScreenLayout::xrgb8888;
    case 24: return ScreenLayout::bgr24;
    case 16: return ScreenLayout::rgb565;
    default: return ScreenLayout::none;
    }
}

// Whether the screen lists a width x height mode at a depth display/ asks for after bits
// (it asks for 32, then 24, then 16).
bool later_depth_listed(DWORD width, DWORD height, DWORD bits)
{
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    for (DWORD i = 0; EnumDisplaySettingsA(nullptr, i, &mode); ++i) {
        if (mode.dmPelsWidth == width && mode.dmPelsHeight == height && mode.dmBitsPerPel < bits &&
            layout_of_depth(mode.dmBitsPerPel) != ScreenLayout::none) {
            return true;
        }
    }
    return false;
}

// The mode looked for in the system DirectDraw's own list, and whether it is there.
struct ModeSought {
    DWORD width, height, bits;
    bool found;
};

HRESULT CALLBACK note_mode(LPDDSURFACEDESC desc, LPVOID context)
{
    auto* sought = static_cast<ModeSought*>(context);
    if (desc->dwWidth == sought->width && desc->dwHeight == sought->height &&
        desc->ddpfPixelFormat.dwRGBBitCount == sought->bits) {
        sought->found = true;
        return DDENUMRET_CANCEL;
    }
    return DDENUMRET_OK;
}

// Whether the system's DirectDraw lists the width x height mode at that depth, the modes
// it promises.
bool mode_listed(IDirectDraw* system, DWORD width, DWORD height, DWORD bits)
{
    ModeSought sought{width, height, bits, false};
    return system->EnumDisplayModes(0, nullptr, &sought, note_mode) >= 0 && sought.found;
}

// The screen's size in pixels, for the one line that says how the frame is shown.
void say_scaled(DWORD width, DWORD height)
{
    static bool said = false;
    if (said) return;
    said = true;
    const int screen_w = GetSystemMetrics(SM_CXSCREEN);
    const int screen_h = GetSystemMetrics(SM_CYSCREEN);
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    const ScaleRect fit = screen_fullscreen_fit() == ScreenFit::whole_multiple
                              ? scale_fit_integer(w, h, screen_w, screen_h)
                              : scale_fit_aspect(w, h, screen_w, screen_h);
    std::fprintf(stderr,
                 "demo: the screen has no %lux%lu mode; the frame is shown scaled to %dx%d in "
                 "the middle of the %dx%d desktop\n",
                 static_cast<unsigned long>(width), static_cast<unsigned long>(height), fit.w,
                 fit.h, screen_w, screen_h);
}

}  // namespace

ScreenLayout ddraw_layout_of(const DDPIXELFORMAT& f)
{
    if ((f.dwFlags & DDPF_RGB) == 0) return ScreenLayout::none;
    for (ScreenLayout l : {ScreenLayout::xrgb8888, ScreenLayout::bgr24, ScreenLayout::rgb565,
                           ScreenLayout::rgb555}) {
        const LayoutInfo info = screen_layout_info(l);
        const DWORD bits = f.dwRGBBitCount == 16 && f.dwGBitMask == 0x03E0u ? 15 : f.dwRGBBitCount;
        if (info.bit_count == bits && info.red_mask == f.dwRBitMask &&
            info.green_mask == f.dwGBitMask && info.blue_mask == f.dwBBitMask) {
            return l;
        }
    }
    return ScreenLayout::none;
}

HRESULT WINAPI ddraw_create(GUID* driver, LPDIRECTDRAW* ddraw, IUnknown* outer)
{
    *ddraw = nullptr;
    IDirectDraw* system = nullptr;
    const HRESULT result = ddraw_system_create(driver, &system, outer);
    if (result < 0 || system == nullptr) return result < 0 ? result : DDERR_GENERIC;
    *ddraw = new (std::nothrow) DirectDrawOverSystem(system);
    if (*ddraw == nullptr) {
        system->Release();
        return DDERR_OUTOFMEMORY;
    }
    return result;
}

DirectDrawOverSystem::DirectDrawOverSystem(IDirectDraw* system) : system_(system) { show_.start(); }

// Before the display is given back: the window no longer waits, and the timer is let go.
DirectDrawOverSystem::~DirectDrawOverSystem()
{
    screen_stop_following();
    show_.stop();
    if (offscreen_ != nullptr) offscreen_->Release();
    system_->Release();
}

HRESULT DirectDrawOverSystem::SetDisplayMode(DWORD width, DWORD height, DWORD bits)
{
    HRESULT result = system_->SetDisplayMode(width, height, bits);
    // Only a mode that DirectDraw lists counts. Wine answers DD_OK for 24 bits on a 16-bit
    // X screen, a mode it does not list, and stays at 16; its exclusive level then has no
    // swap chain, and the flip chain's creation faulted inside Wine. Refused, the mode is
    // asked for at 16 bits next.
    if (result >= 0 && !mode_listed(system_, width, height, bits)) result = DDERR_INVALIDMODE;
    if (result >= 0) {
        kind_ = DdrawKind::exclusive;
        return result;
    }
    if (later_depth_listed(width, height, bits)) return result;
    return grant_scaled(width, height, bits);
}

// The desktop's mode stays; the flip chain is ours, in the depth asked for.
HRESULT DirectDrawOverSystem::grant_scaled(DWORD width, DWORD height, DWORD bits)
{
    const ScreenLayout layout = layout_of_depth(bits);
    if (layout == ScreenLayout::none) return DDERR_INVALIDMODE;
    kind_ = DdrawKind::scaled;
    scaled_layout_ = layout;
    mode_width_ = static_cast<int>(width);
    mode_height_ = static_cast<int>(height);
    say_scaled(width, height);
    return DD_OK;
}

// At the normal level the system's DirectDraw is not given the window: it does not draw
// into it (GDI does, see screen_show.cpp), and a window that it holds loses the window
// system's fast path for GDI (under Wine: no shared-memory surface, so every picture goes
// down the X connection).
HRESULT DirectDrawOverSystem::SetCooperativeLevel(HWND window, DWORD flags)
{
    window_ = window;
    if (kind_ == DdrawKind::scaled) {
        const HRESULT result = system_->SetCooperativeLevel(nullptr, DDSCL_NORMAL);
        if (result < 0) return result;
        screen_cover(window);
        screen_follow(window, true);
        return result;
    }
    const bool exclusive = (flags & DDSCL_EXCLUSIVE) != 0;
    const HRESULT result = system_->SetCooperativeLevel(exclusive ? window : nullptr, flags);
    if (result >= 0) screen_follow(window, (flags & DDSCL_FULLSCREEN) != 0);
    if (result >= 0 && kind_ == DdrawKind::none) kind_ = DdrawKind::windowed;
    return result;
}

HRESULT DirectDrawOverSystem::CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER* clipper,
                                            IUnknown* outer)
{
    return system_->CreateClipper(flags, clipper, outer);
}

HRESULT DirectDrawOverSystem::CreateSurface(LPDDSURFACEDESC desc, LPDIRECTDRAWSURFACE* surface,
                                            IUnknown* outer)
{
    *surface = nullptr;
    if (outer != nullptr) return DDERR_INVALIDPARAMS;
    if ((desc->ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE) != 0) return create_primary(desc, surface);
    if ((desc->ddsCaps.dwCaps & DDSCAPS_OFFSCREENPLAIN) != 0)
        return create_offscreen(desc, surface);
    return DDERR_INVALIDCAPS;
}

HRESULT DirectDrawOverSystem::create_primary(LPDDSURFACEDESC desc, LPDIRECTDRAWSURFACE* surface)
{
    const bool chain = (desc->ddsCaps.dwCaps & CHAIN_CAPS) == CHAIN_CAPS;
    IDirectDrawSurface* system_surface = nullptr;
    HRESULT result;
    if (kind_ == DdrawKind::scaled) {
        if (!chain) return DDERR_INVALIDCAPS;
        // The desktop's own primary, clipped to the window that covers it.
        DDSURFACEDESC plain = *desc;
        plain.dwFlags = DDSD_CAPS;
        plain.dwBackBufferCount = 0;
        plain.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
        result = system_->CreateSurface(&plain, &system_surface, nullptr);
        if (result < 0) return result;
        IDirectDrawClipper* clipper = nullptr;
        if (system_->CreateClipper(0, &clipper, nullptr) >= 0 && clipper != nullptr) {
            clipper->SetHWnd(0, window_);
            system_surface->SetClipper(clipper);
            clipper->Release();  // the primary holds it
        }
        *surface =
            ddraw_scaled_chain(this, system_surface, mode_width_, mode_height_, scaled_layout_);
    } else {
        result = system_->CreateSurface(desc, &system_surface, nullptr);
        if (result < 0) return result;
        *surface = chain ? ddraw_exclusive_chain(this, system_surface)
                         : ddraw_window_primary(this, system_surface);
        if (!chain) {
            DDPIXELFORMAT format{};
            format.dwSize = sizeof format;
            system_surface->GetPixelFormat(&format);
            desktop_layout_ = ddraw_layout_of(format);
        }
    }
    if (*surface == nullptr) {
        system_surface->Release();
        return DDERR_OUTOFMEMORY;
    }
    return result;
}

// A window's offscreen surface lives in our memory, in the desktop's layout, so that the
// frame can be scaled from it; it is the one surface of its kind.
HRESULT DirectDrawOverSystem::create_offscreen(LPDDSURFACEDESC desc, LPDIRECTDRAWSURFACE* surface)
{
    if (desktop_layout_ == ScreenLayout::none) return DDERR_INVALIDPIXELFORMAT;
    const int w = static_cast<int>(desc->dwWidth);
    const int h = static_cast<int>(desc->dwHeight);
    if (offscreen_ != nullptr || !offscreen_image_.make(w, h, desktop_layout_)) {
        return DDERR_OUTOFMEMORY;
    }
    // display/ gives the offscreen surface no release of its own; ours goes with the object.
    offscreen_ = new (std::nothrow) MemorySurface(&offscreen_image_);
    if (offscreen_ == nullptr) return DDERR_OUTOFMEMORY;
    *surface = offscreen_;
    return DD_OK;
}
