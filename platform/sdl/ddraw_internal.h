// Inside the layer: the DirectDraw object, surfaces and clipper of the SDL2 display.
// The object owns every surface and clipper it made; releasing it frees them all, so
// the attached back buffer and the clipper need no release of their own.
#pragma once

#include "platform/ddraw.h"
#include "platform/sdl/screen.h"

class SdlDirectDraw;

class SdlClipper final : public IDirectDrawClipper {
public:
    ULONG Release() override;
    HRESULT SetHWnd(DWORD flags, HWND window) override;

    ULONG refs = 1;
    HWND window = nullptr;
};

// What a surface stands for.
enum class SurfaceKind {
    chain_front,  // the primary of the flip chain; holds both buffers
    chain_back,   // the back buffer attached to it; a view of the front's chain
    desktop,      // the windowed primary: the window's client area, no memory of its own
    offscreen,    // a plain surface in the display's layout
};

class SdlSurface final : public IDirectDrawSurface {
public:
    ULONG Release() override;
    HRESULT GetAttachedSurface(DDSCAPS* caps, IDirectDrawSurface** surface) override;
    HRESULT IsLost() override;
    HRESULT Restore() override;
    HRESULT Lock(RECT* rect, DDSURFACEDESC* desc, DWORD flags, HANDLE event) override;
    HRESULT Unlock(void* surface_memory) override;
    HRESULT Flip(IDirectDrawSurface* target, DWORD flags) override;
    HRESULT Blt(RECT* dst_rect, IDirectDrawSurface* src, RECT* src_rect, DWORD flags,
                DDBLTFX* fx) override;
    HRESULT SetClipper(IDirectDrawClipper* clipper) override;
    HRESULT GetPixelFormat(DDPIXELFORMAT* format) override;

    // The memory that Lock gives: the back buffer for the chain, null for the desktop.
    std::uint8_t* memory();
    // The surface whose buffers and image this one uses (the front for a back buffer).
    SdlSurface* holder();
    void free_resources();

    SdlDirectDraw* owner = nullptr;
    SurfaceKind kind = SurfaceKind::offscreen;
    ULONG refs = 1;
    int width = 0;
    int height = 0;
    ScreenLayout layout = ScreenLayout::none;
    LONG pitch = 0;
    std::uint8_t* buffers[2] = {nullptr, nullptr};  // offscreen: [0]; chain: both
    int front = 0;                                  // chain: index of the front buffer
    ScreenImage* image = nullptr;                   // chain and offscreen
    std::uint32_t generation = 0;                   // desktop: the screen's at restore
    bool locked = false;
    bool shown = false;             // chain: a flip has brought a picture to the screen
    SdlSurface* partner = nullptr;  // front <-> back of the chain
    IDirectDrawClipper* clipper = nullptr;
};

class SdlDirectDraw final : public IDirectDraw {
public:
    ULONG Release() override;
    HRESULT CreateClipper(DWORD flags, IDirectDrawClipper** clipper, IUnknown* outer) override;
    HRESULT CreateSurface(DDSURFACEDESC* desc, IDirectDrawSurface** surface,
                          IUnknown* outer) override;
    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override;
    HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bits_per_pixel) override;

    SdlSurface* adopt(SdlSurface* surface);  // null when the table is full
    HRESULT create_chain(SdlSurface** front);
    HRESULT create_desktop(SdlSurface** primary);
    HRESULT create_offscreen(const DDSURFACEDESC& desc, SdlSurface** surface);
    ScreenLayout display_layout() const;

    static constexpr int MAX_SURFACES = 8;
    static constexpr int MAX_CLIPPERS = 4;

    ULONG refs = 1;
    std::uint32_t offered_depths = 0;  // PLATFORM_DEPTH_* bits
    int mode_width = 0;
    int mode_height = 0;
    ScreenLayout mode_layout = ScreenLayout::none;  // none: no mode set
    HWND window = nullptr;
    bool exclusive = false;
    Screen* screen = nullptr;
    SdlSurface* surfaces[MAX_SURFACES] = {};
    SdlClipper* clippers[MAX_CLIPPERS] = {};
};

// The depths that the next DirectDrawCreate offers to SetDisplayMode: PLATFORM_DEPTH_*
// bits of platform/testing.h, all three unless a test program limits them.
extern std::uint32_t display_offered_depths;

// Allocates the buffers and the image of a surface with width, height and layout set;
// DD_OK or DDERR_OUTOFMEMORY.
HRESULT surface_allocate(SdlSurface* surface, int buffer_count);
