// The surfaces of display_open: the fullscreen flip chain (a primary with one back buffer,
// both cleared to black) or the windowed desktop primary with an offscreen plain surface
// and a clipper bound to the window.
#include <cstring>

#include "display/display_internal.h"

namespace {

constexpr DWORD CHAIN_FLAGS = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
constexpr DWORD CHAIN_CAPS =
    DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_VIDEOMEMORY;
constexpr DWORD OFFSCREEN_FLAGS = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;

DDSURFACEDESC cleared_desc()
{
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof desc);
    desc.dwSize = DDSURFACEDESC_SIZE;
    return desc;
}

// One pass of the clear: zero the first width x bytes_per_pixel bytes of every line of
// the back buffer, leaving the bytes between lines alone, and bring it to the front. A
// lock without memory writes no line and is not unlocked; the flip still follows, so the
// chain's front after both passes is the one it started with.
void clear_pass(std::uint32_t bytes_per_pixel)
{
    DisplayState& s = display_state;
    s.primary->Restore();
    LONG pitch = 0;
    std::uint8_t* lines = display_lock_back(&pitch);
    if (lines != nullptr) {
        const std::size_t line_bytes = static_cast<std::size_t>(s.width) * bytes_per_pixel;
        for (std::int32_t y = 0; y < s.height; ++y) {
            std::memset(lines + static_cast<std::ptrdiff_t>(y) * pitch, 0, line_bytes);
        }
        s.back_surface->Unlock(lines);
    }
    s.primary->Flip(nullptr, DDFLIP_WAIT);
}

bool open_chain(std::uint32_t bytes_per_pixel)
{
    DisplayState& s = display_state;
    ShowCursor(FALSE);
    DDSURFACEDESC desc = cleared_desc();
    desc.dwFlags = CHAIN_FLAGS;
    desc.ddsCaps.dwCaps = CHAIN_CAPS;
    desc.dwBackBufferCount = 1;
    if (s.ddraw->CreateSurface(&desc, &s.primary, nullptr) < 0) {
        return false;
    }
    DDSCAPS caps{DDSCAPS_BACKBUFFER};
    if (s.primary->GetAttachedSurface(&caps, &s.back_surface) < 0) {
        return false;
    }
    for (int pass = 0; pass < DISPLAY_CLEAR_PASSES; ++pass) {
        clear_pass(bytes_per_pixel);
    }
    return true;
}

// The offscreen surface gets no pixel format of its own, so it takes the display's and
// the converter chosen for the primary serves it too. It is not cleared.
bool open_windowed()
{
    DisplayState& s = display_state;
    DDSURFACEDESC desc = cleared_desc();
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    if (s.ddraw->CreateSurface(&desc, &s.primary, nullptr) < 0) {
        return false;
    }
    DDSURFACEDESC offscreen = cleared_desc();
    offscreen.dwFlags = OFFSCREEN_FLAGS;
    offscreen.dwWidth = static_cast<DWORD>(s.width);
    offscreen.dwHeight = static_cast<DWORD>(s.height);
    offscreen.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    if (s.ddraw->CreateSurface(&offscreen, &s.back_surface, nullptr) < 0) {
        return false;
    }
    // Not examined: without a clipper there is nothing to bind or set.
    s.ddraw->CreateClipper(0, &s.clipper, nullptr);
    if (s.clipper != nullptr) {
        s.clipper->SetHWnd(0, s.window);
        s.primary->SetClipper(s.clipper);
    }
    return true;
}

}  // namespace

bool display_open_surfaces(std::uint32_t bytes_per_pixel)
{
    return display_state.fullscreen ? open_chain(bytes_per_pixel) : open_windowed();
}

std::uint8_t* display_lock_back(LONG* pitch)
{
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof desc);
    desc.dwSize = DDSURFACEDESC_SIZE;
    if (display_state.back_surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) < 0) {
        return nullptr;
    }
    *pitch = desc.lPitch;
    return static_cast<std::uint8_t*>(desc.lpSurface);
}
