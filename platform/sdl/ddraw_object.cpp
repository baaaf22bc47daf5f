// The DirectDraw object of the SDL2 display: display modes held by the layer in their own
// depth, the cooperative level (exclusive fullscreen or a normal window), surface and
// clipper creation, and giving the display back on the last release.
#include <cstring>
#include <new>

#include "platform/sdl/ddraw_internal.h"
#include "platform/sdl/ddraw_sdl.h"
#include "platform/sdl/failure_internal.h"
#include "platform/sdl/linux/end_signals.h"
#include "platform/sdl/video.h"
#include "platform/sdl/window_internal.h"
#include "platform/testing.h"

namespace {

constexpr DWORD MODE_SIDE_MAX = 8192;  // pixels; larger logical displays are refused
// SetCooperativeLevel compares its flags with this for equality, so either bit alone, or both with
// a further bit, is refused.
constexpr DWORD LEVEL_FULLSCREEN = DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN;

// A depth counts only when its bit is set in offered; one that is unknown or not offered gives
// none, which SetDisplayMode answers with DDERR_INVALIDMODE. 16 bits always means rgb565 here,
// never rgb555.
ScreenLayout mode_layout_for(DWORD bits_per_pixel, std::uint32_t offered)
{
    if (bits_per_pixel == 32 && (offered & PLATFORM_DEPTH_32) != 0) {
        return ScreenLayout::xrgb8888;
    }
    if (bits_per_pixel == 24 && (offered & PLATFORM_DEPTH_24) != 0) {
        return ScreenLayout::bgr24;
    }
    if (bits_per_pixel == 16 && (offered & PLATFORM_DEPTH_16) != 0) {
        return ScreenLayout::rgb565;
    }
    return ScreenLayout::none;
}

HRESULT direct_draw_create(GUID* driver, IDirectDraw** ddraw, IUnknown* outer)
{
    if (ddraw == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    *ddraw = nullptr;
    if (driver != nullptr || outer != nullptr) {
        return DDERR_INVALIDPARAMS;  // only the default driver, no aggregation
    }
    failure_choose_video_driver();
    end_signals_catch();
    if (!video_start()) {
        failure_note_no_display();
        return DDERR_GENERIC;  // no display can be had
    }
    auto* object = new (std::nothrow) SdlDirectDraw;
    if (object == nullptr) {
        return DDERR_OUTOFMEMORY;
    }
    // The offer is copied into the object, so a later change of display_offered_depths reaches
    // only objects created after it.
    object->offered_depths = display_offered_depths;
    *ddraw = object;
    return DD_OK;
}

}  // namespace

// The pointer comes back as a generic FARPROC; the caller must cast it to the signature of
// direct_draw_create before calling it. Any other name gives null.
FARPROC ddraw_sdl_lookup(LPCSTR symbol)
{
    if (std::strcmp(symbol, "DirectDrawCreate") == 0) {
        return reinterpret_cast<FARPROC>(direct_draw_create);
    }
    return nullptr;
}

std::uint32_t display_offered_depths = PLATFORM_DEPTH_32 | PLATFORM_DEPTH_24 | PLATFORM_DEPTH_16;

// Only the release that brings refs to 0 tears down. Surface and clipper pointers that callers
// still hold dangle from then on, whatever their own counts say.
ULONG SdlDirectDraw::Release()
{
    if (--refs != 0) {
        return refs;
    }
    // Images go before the renderer that made their textures; the screen's close leaves
    // fullscreen, which gives the display back.
    for (SdlSurface*& surface : surfaces) {
        if (surface != nullptr) {
            surface->free_resources();
            delete surface;
            surface = nullptr;
        }
    }
    for (SdlClipper*& clipper : clippers) {
        delete clipper;
        clipper = nullptr;
    }
    screen_close(screen);
    delete this;
    return 0;
}

HRESULT SdlDirectDraw::CreateClipper(DWORD, IDirectDrawClipper** clipper, IUnknown* outer)
{
    if (clipper == nullptr || outer != nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    *clipper = nullptr;
    // A clipper's own Release does not empty its slot, so the table counts clippers made, not
    // clippers in use: after MAX_CLIPPERS (4) of them a fifth call gets DDERR_OUTOFMEMORY.
    for (SdlClipper*& slot : clippers) {
        if (slot == nullptr) {
            slot = new (std::nothrow) SdlClipper;
            *clipper = slot;
            return slot != nullptr ? DD_OK : DDERR_OUTOFMEMORY;
        }
    }
    return DDERR_OUTOFMEMORY;
}

HRESULT SdlDirectDraw::SetDisplayMode(DWORD width, DWORD height, DWORD bits_per_pixel)
{
    // Everything is checked before a member changes, so a refused mode leaves the earlier one in
    // force.
    const ScreenLayout layout = mode_layout_for(bits_per_pixel, offered_depths);
    if (layout == ScreenLayout::none || width == 0 || height == 0 || width > MODE_SIDE_MAX ||
        height > MODE_SIDE_MAX) {
        failure_note_mode(width, height, bits_per_pixel);
        return DDERR_INVALIDMODE;
    }
    failure_mode_set();
    mode_width = static_cast<int>(width);
    mode_height = static_cast<int>(height);
    mode_layout = layout;
    // Without an exclusive screen the mode is only recorded; SetCooperativeLevel reads it when it
    // opens a fullscreen one, so the two calls may come in either order.
    if (screen != nullptr && exclusive) {
        screen_set_logical(screen, mode_width, mode_height);
    }
    return DD_OK;
}

HRESULT SdlDirectDraw::SetCooperativeLevel(HWND new_window, DWORD flags)
{
    if (window_sdl_id(new_window) == 0 || (flags != LEVEL_FULLSCREEN && flags != DDSCL_NORMAL)) {
        return DDERR_INVALIDPARAMS;
    }
    // One surface left in the table blocks the change, so the level has to be set before surfaces
    // are created.
    for (const SdlSurface* surface : surfaces) {
        if (surface != nullptr) {
            return DDERR_SURFACEBUSY;  // the surfaces' textures belong to the renderer
        }
    }
    screen_close(screen);
    const bool want_exclusive = flags == LEVEL_FULLSCREEN;
    RECT client{0, 0, 0, 0};
    GetClientRect(new_window, &client);
    // With a 640 x 480 mode set, exclusive gives a 640 x 480 logical display; with no mode
    // (mode_width 0) or in a window it is the client area, whose right and bottom are its size
    // because its origin is 0, 0.
    const int logical_w = want_exclusive && mode_width > 0 ? mode_width : client.right;
    const int logical_h = want_exclusive && mode_height > 0 ? mode_height : client.bottom;
    screen = screen_open(new_window, want_exclusive ? 1 : 0, logical_w, logical_h);
    if (screen == nullptr) {
        failure_note_sdl(want_exclusive ? "the window could not cover the screen"
                                        : "the window could not be drawn into");
        // The old screen is already closed here and screen is null, so window and exclusive are
        // cleared to match.
        window = nullptr;
        exclusive = false;
        return DDERR_GENERIC;
    }
    window = new_window;
    exclusive = want_exclusive;
    return DD_OK;
}

// Exclusive without a mode gives none, as mode_layout starts out so.
ScreenLayout SdlDirectDraw::display_layout() const
{
    if (exclusive) {
        return mode_layout;
    }
    return screen_desktop_layout(window);
}

// Ownership passes only on success: when all MAX_SURFACES slots are taken the surface is left
// untouched and is still the caller's to free.
SdlSurface* SdlDirectDraw::adopt(SdlSurface* surface)
{
    for (SdlSurface*& slot : surfaces) {
        if (slot == nullptr) {
            slot = surface;
            surface->owner = this;
            return surface;
        }
    }
    return nullptr;
}

// The count stops at 0 instead of wrapping, and nothing is deleted, since the slot in clippers
// still points here.
ULONG SdlClipper::Release()
{
    // The DirectDraw object frees the clipper; until then it keeps its window.
    return refs > 0 ? --refs : 0;
}

HRESULT SdlClipper::SetHWnd(DWORD, HWND new_window)
{
    window = new_window;
    return DD_OK;
}
