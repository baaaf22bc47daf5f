// The shapes of the first DirectDraw interfaces that display setup and presentation call:
// the DirectDraw object, surfaces and the clipper as abstract classes, the records handed
// to them and the constants they take. The SDL2 layer behind "ddraw.dll" implements them;
// tests put a recording stand-in in its place.
#pragma once

// On Windows they are the system's own, from <ddraw.h>, and "ddraw.dll" is the real one.
#if defined(_WIN32)
#include "platform/win32/ddraw.h"
#else

#include <cstdint>

#include "platform/winapi.h"

using HRESULT = std::int32_t;

struct GUID;      // only ever passed as null: the default display driver
struct IUnknown;  // only ever passed as null: no aggregation
struct DDBLTFX;   // only ever passed as null: no blit effects

constexpr HRESULT DD_OK = 0;
constexpr HRESULT DDERR_GENERIC = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT DDERR_UNSUPPORTED = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT DDERR_INVALIDPARAMS = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DDERR_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT DDERR_INVALIDMODE = static_cast<HRESULT>(0x88760078u);
constexpr HRESULT DDERR_NOTFOUND = static_cast<HRESULT>(0x887600FFu);
constexpr HRESULT DDERR_SURFACELOST = static_cast<HRESULT>(0x887601C2u);
constexpr HRESULT DDERR_NOTLOCKED = static_cast<HRESULT>(0x88760248u);
constexpr HRESULT DDERR_NOCOOPERATIVELEVELSET = static_cast<HRESULT>(0x887600D4u);
constexpr HRESULT DDERR_PRIMARYSURFACEALREADYEXISTS = static_cast<HRESULT>(0x88760234u);
constexpr HRESULT DDERR_SURFACEBUSY = static_cast<HRESULT>(0x887601AEu);
constexpr HRESULT DDERR_NOTFLIPPABLE = static_cast<HRESULT>(0x88760246u);

// Cooperative levels.
constexpr DWORD DDSCL_FULLSCREEN = 0x1;
constexpr DWORD DDSCL_NORMAL = 0x8;
constexpr DWORD DDSCL_EXCLUSIVE = 0x10;

// DDSURFACEDESC.dwFlags: which fields are valid.
constexpr DWORD DDSD_CAPS = 0x1;
constexpr DWORD DDSD_HEIGHT = 0x2;
constexpr DWORD DDSD_WIDTH = 0x4;
constexpr DWORD DDSD_PITCH = 0x8;
constexpr DWORD DDSD_BACKBUFFERCOUNT = 0x20;
constexpr DWORD DDSD_LPSURFACE = 0x800;
constexpr DWORD DDSD_PIXELFORMAT = 0x1000;

// DDSCAPS.dwCaps.
constexpr DWORD DDSCAPS_BACKBUFFER = 0x4;
constexpr DWORD DDSCAPS_COMPLEX = 0x8;
constexpr DWORD DDSCAPS_FLIP = 0x10;
constexpr DWORD DDSCAPS_FRONTBUFFER = 0x20;
constexpr DWORD DDSCAPS_OFFSCREENPLAIN = 0x40;
constexpr DWORD DDSCAPS_PRIMARYSURFACE = 0x200;
constexpr DWORD DDSCAPS_VIDEOMEMORY = 0x4000;

constexpr DWORD DDLOCK_WAIT = 0x1;
constexpr DWORD DDFLIP_WAIT = 0x1;
constexpr DWORD DDBLT_WAIT = 0x01000000;

constexpr DWORD DDPF_RGB = 0x40;

struct DDSCAPS {
    DWORD dwCaps;
};

// 32 bytes, as the interface defines it; dwSize must say 32.
struct DDPIXELFORMAT {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwFourCC;
    DWORD dwRGBBitCount;
    DWORD dwRBitMask;
    DWORD dwGBitMask;
    DWORD dwBBitMask;
    DWORD dwRGBAlphaBitMask;
};
static_assert(sizeof(DDPIXELFORMAT) == 32);

// The fields of the surface description that are used. The caller sets dwSize to the size
// of the description on the interface's original 32-bit layout, DDSURFACEDESC_SIZE; the
// layer refuses any other value.
constexpr DWORD DDSURFACEDESC_SIZE = 108;
struct DDSURFACEDESC {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwHeight;
    DWORD dwWidth;
    LONG lPitch;  // bytes from one line to the next
    DWORD dwBackBufferCount;
    void* lpSurface;  // first line
    DDPIXELFORMAT ddpfPixelFormat;
    DDSCAPS ddsCaps;
};

class IDirectDrawClipper {
public:
    virtual ULONG Release() = 0;
    // The clip list follows the window.
    virtual HRESULT SetHWnd(DWORD flags, HWND window) = 0;

protected:
    ~IDirectDrawClipper() = default;
};

class IDirectDrawSurface {
public:
    virtual ULONG Release() = 0;
    virtual HRESULT GetAttachedSurface(DDSCAPS* caps, IDirectDrawSurface** surface) = 0;
    // DD_OK while the surface is intact, DDERR_SURFACELOST once the display lost it.
    virtual HRESULT IsLost() = 0;
    virtual HRESULT Restore() = 0;
    // rect null: the whole surface. Fills lpSurface and lPitch of desc.
    virtual HRESULT Lock(RECT* rect, DDSURFACEDESC* desc, DWORD flags, HANDLE event) = 0;
    virtual HRESULT Unlock(void* surface_memory) = 0;
    // target null: the next buffer of the chain comes to the front.
    virtual HRESULT Flip(IDirectDrawSurface* target, DWORD flags) = 0;
    // Copies src_rect of src onto dst_rect of this surface, scaled to it; for the primary
    // of a window, dst_rect is in screen coordinates and is clipped to the window.
    virtual HRESULT Blt(RECT* dst_rect, IDirectDrawSurface* src, RECT* src_rect, DWORD flags,
                        DDBLTFX* fx) = 0;
    virtual HRESULT SetClipper(IDirectDrawClipper* clipper) = 0;
    virtual HRESULT GetPixelFormat(DDPIXELFORMAT* format) = 0;

protected:
    ~IDirectDrawSurface() = default;
};

class IDirectDraw {
public:
    // The last release gives the display back: its mode and exclusive access.
    virtual ULONG Release() = 0;
    virtual HRESULT CreateClipper(DWORD flags, IDirectDrawClipper** clipper, IUnknown* outer) = 0;
    virtual HRESULT CreateSurface(DDSURFACEDESC* desc, IDirectDrawSurface** surface,
                                  IUnknown* outer) = 0;
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
    virtual HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bits_per_pixel) = 0;

protected:
    ~IDirectDraw() = default;
};

// The entry point "DirectDrawCreate" of "ddraw.dll", as GetProcAddress finds it.
using DirectDrawCreateFn = HRESULT (*)(GUID* driver, IDirectDraw** ddraw, IUnknown* outer);

#endif  // _WIN32
