// A frame of our memory brought to the screen sharp on any driver: our nearest-pixel
// scaler writes it at the size that fits, band by band, into a buffer of ours, and GDI
// copies each band one to one into its place in the middle of the window's client area,
// so no driver's stretching filter ever touches it. The black around it is painted when
// the picture's place changes or the window was painted over, not at every present.
//
// GDI rather than a Blt of the system's DirectDraw: under Wine every surface lock waits
// for the display's own thread by spinning (wined3d's command stream), and each Blt of a
// screen-sized surface is uploaded to and drawn by OpenGL, which without a GPU is a
// software rasteriser of its own; GDI's copy goes to the window system directly. On
// Windows, with composition, it is the window's own way of drawing too.
//
// Bands rather than the whole picture: GDI's copy into the window's surface is the one
// pass over the picture that cannot be avoided (Wine's own stretch rounds differently from
// ours), and a band that our scaler has just written is still in the cache when GDI reads
// it, so of the three passes over the picture's bytes only that write reaches memory.
#include <algorithm>
#include <cstring>

#include "platform/win32/screen.h"

namespace {

// A band of the scaled picture fits the second-level cache with room to spare, so that
// GDI's copy into the window reads it from there and only its write goes to memory.
constexpr int BAND_BYTES = 128 * 1024;

ScaleRect place_in(int width, int height, int area_w, int area_h, ScreenFit fit)
{
    return fit == ScreenFit::aspect ? scale_fit_aspect(width, height, area_w, area_h)
                                    : scale_fit_integer(width, height, area_w, area_h);
}

// The parts of the client area around place, black.
void fill_around(HDC dc, int area_w, int area_h, const ScaleRect& place)
{
    const RECT parts[4] = {{0, 0, area_w, place.y},
                           {0, place.y + place.h, area_w, area_h},
                           {0, place.y, place.x, place.y + place.h},
                           {place.x + place.w, place.y, area_w, place.y + place.h}};
    const auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (const RECT& part : parts) {
        if (part.right > part.left && part.bottom > part.top) FillRect(dc, &part, black);
    }
}

}  // namespace

void ScreenShow::forget_staging()
{
    release_dc();
    picture_.clear();
    picture_.shrink_to_fit();
    picture_w_ = picture_h_ = 0;
    filled_area_ = ScaleRect{0, 0, 0, 0};
}

// The window's DC is kept from one present to the next: under Wine each GetDC asks the
// server for the visible region and selects and realises the default font anew (which
// reads the X resources from disk), as much as a 640x480 picture's copy costs. A common
// DC follows its window's moves and size by itself.
HDC ScreenShow::dc_for(HWND window)
{
    if (dc_window_ != window) {
        release_dc();
        dc_ = GetDC(window);
        if (dc_ != nullptr) dc_window_ = window;
    }
    return dc_;
}

void ScreenShow::release_dc()
{
    if (dc_ != nullptr) ReleaseDC(dc_window_, dc_);
    dc_ = nullptr;
    dc_window_ = nullptr;
}

bool ScreenShow::make_picture(int w, int h)
{
    const int lines = std::clamp(BAND_BYTES / (w * 4), 1, h);
    try {
        picture_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(lines), 0);
    } catch (const std::bad_alloc&) {
        forget_staging();
        return false;
    }
    picture_w_ = w;
    picture_h_ = h;
    band_lines_ = lines;
    return true;
}

HRESULT ScreenShow::present(HWND window, const std::uint8_t* pixels, LONG pitch, int width,
                            int height, ScreenLayout layout, ScreenFit fit)
{
    RECT client{0, 0, 0, 0};
    GetClientRect(window, &client);
    const int area_w = client.right;
    const int area_h = client.bottom;
    if (area_w <= 0 || area_h <= 0) return DD_OK;  // a minimised window shows nothing
    const ScaleRect place = place_in(width, height, area_w, area_h, fit);
    if ((picture_w_ != place.w || picture_h_ != place.h) && !make_picture(place.w, place.h)) {
        return DDERR_OUTOFMEMORY;
    }
    if (plan_.src_layout != layout || plan_.src_w != width || plan_.src_h != height ||
        plan_.dst_w != place.w || plan_.dst_h != place.h) {
        if (!scale_plan(&plan_, width, height, layout, place.w, place.h, ScreenLayout::xrgb8888)) {
            return DDERR_UNSUPPORTED;
        }
        // GDI reads each band right after the scaler wrote it: from the cache.
        plan_.stream = false;
    }

    HDC dc = dc_for(window);
    if (dc == nullptr) return DDERR_GENERIC;
    const ScaleRect area{0, 0, area_w, area_h};
    if (screen_take_paint() || area != filled_area_ || place != filled_place_) {
        fill_around(dc, area_w, area_h, place);
        filled_area_ = area;
        filled_place_ = place;
    }
    const std::ptrdiff_t band_pitch = static_cast<std::ptrdiff_t>(place.w) * 4;
    auto* band = reinterpret_cast<std::uint8_t*>(picture_.data());
    int shown = 0;
    for (int first = 0; first < place.h; first += band_lines_) {
        const int lines = std::min(band_lines_, place.h - first);
        scale_run_rows(&plan_, scale_kernels(), first, lines, band, band_pitch, pixels, pitch);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = place.w;
        info.bmiHeader.biHeight = -lines;  // top-down, as the band's lines are
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        shown += SetDIBitsToDevice(dc, place.x, place.y + first, static_cast<DWORD>(place.w),
                                   static_cast<DWORD>(lines), 0, 0, 0, static_cast<UINT>(lines),
                                   band, &info, DIB_RGB_COLORS);
    }
    return shown == place.h ? DD_OK : DDERR_GENERIC;
}
