// A frame of our memory brought to the screen sharp on any driver: our nearest-pixel
// scaler writes it at the size that fits into a picture of ours, which GDI copies one to
// one into the middle of the window's client area, so no driver's stretching filter
// ever touches it. The black around it is painted when the picture's place changes or
// the window was painted over, not at every present.
//
// GDI rather than a Blt of the system's DirectDraw: under Wine every surface lock waits
// for the display's own thread by spinning (wined3d's command stream), and each Blt of a
// screen-sized surface is uploaded to and drawn by OpenGL, which without a GPU is a
// software rasteriser of its own; GDI's copy goes to the window system directly. On
// Windows, with composition, it is the window's own way of drawing too.
#include <cstring>

#include "platform/win32/screen.h"

namespace {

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
    picture_.clear();
    picture_.shrink_to_fit();
    picture_w_ = picture_h_ = 0;
    filled_area_ = ScaleRect{0, 0, 0, 0};
}

bool ScreenShow::make_picture(int w, int h)
{
    try {
        picture_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    } catch (const std::bad_alloc&) {
        forget_staging();
        return false;
    }
    picture_w_ = w;
    picture_h_ = h;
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
    }
    const std::ptrdiff_t picture_pitch = static_cast<std::ptrdiff_t>(place.w) * 4;
    scale_run(&plan_, scale_kernels(), reinterpret_cast<std::uint8_t*>(picture_.data()),
              picture_pitch, pixels, pitch);

    HDC dc = GetDC(window);
    if (dc == nullptr) return DDERR_GENERIC;
    const ScaleRect area{0, 0, area_w, area_h};
    if (screen_take_paint() || area != filled_area_ || place != filled_place_) {
        fill_around(dc, area_w, area_h, place);
        filled_area_ = area;
        filled_place_ = place;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = place.w;
    info.bmiHeader.biHeight = -place.h;  // top-down, as the picture's lines are
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const int lines = SetDIBitsToDevice(
        dc, place.x, place.y, static_cast<DWORD>(place.w), static_cast<DWORD>(place.h), 0, 0, 0,
        static_cast<UINT>(place.h), picture_.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(window, dc);
    return lines == place.h ? DD_OK : DDERR_GENERIC;
}
