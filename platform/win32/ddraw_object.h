// Our DirectDraw object over the system's, which display/ is given in its place. Ours
// decide where the frame goes and when; the system's hold the display.
//   exclusive: the screen has a mode of the frame's size; the system's flip chain, each
//     flip paced.
//   scaled: it has none; the desktop's mode stays, the window covers the screen, and each
//     flip of a chain in our memory shows the new front, scaled with its aspect kept, in
//     the middle of it (see screen.h).
//   windowed: the offscreen surface is ours, and the Blt onto the desktop's primary shows
//     it scaled by a whole factor in the middle of the client area.
#pragma once

#include "platform/present/screen_layout.h"
#include "platform/win32/ddraw_base.h"
#include "platform/win32/ddraw_internal.h"
#include "platform/win32/screen.h"

// The system's "DirectDrawCreate", and ours, which display/ is given in its place.
extern DirectDrawCreateFn ddraw_system_create;
HRESULT WINAPI ddraw_create(GUID* driver, LPDIRECTDRAW* ddraw, IUnknown* outer);

enum class DdrawKind { none, exclusive, scaled, windowed };

// The layout of a DirectDraw pixel format, or none.
ScreenLayout ddraw_layout_of(const DDPIXELFORMAT& format);

class DirectDrawOverSystem final : public DirectDrawBase {
public:
    explicit DirectDrawOverSystem(IDirectDraw* system);
    ~DirectDrawOverSystem() override;

    HWND window() const { return window_; }
    ScreenShow& show() { return show_; }

    STDMETHOD(CreateClipper)(DWORD flags, LPDIRECTDRAWCLIPPER* clipper, IUnknown* outer) override;
    STDMETHOD(CreateSurface)
    (LPDDSURFACEDESC desc, LPDIRECTDRAWSURFACE* surface, IUnknown* outer) override;
    STDMETHOD(SetCooperativeLevel)(HWND window, DWORD flags) override;
    STDMETHOD(SetDisplayMode)(DWORD width, DWORD height, DWORD bits) override;

private:
    HRESULT create_primary(LPDDSURFACEDESC desc, LPDIRECTDRAWSURFACE* surface);
    HRESULT create_offscreen(LPDDSURFACEDESC desc, LPDIRECTDRAWSURFACE* surface);
    HRESULT grant_scaled(DWORD width, DWORD height, DWORD bits);

    IDirectDraw* system_;
    DdrawKind kind_ = DdrawKind::none;
    HWND window_ = nullptr;
    int mode_width_ = 0, mode_height_ = 0;
    ScreenLayout scaled_layout_ = ScreenLayout::none;
    ScreenLayout desktop_layout_ = ScreenLayout::none;
    MemoryImage offscreen_image_;
    IDirectDrawSurface* offscreen_ = nullptr;
    ScreenShow show_;
};
