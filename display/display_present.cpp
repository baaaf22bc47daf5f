// display_present: one frame converted line by line straight into the locked back
// surface (or drawn there by the caller), then flipped to the front (fullscreen) or
// blitted into the window (windowed). No intermediate buffer and no allocation: one lock,
// one unlock, one flip or blit.
#include "display/display_internal.h"

void display_show_in_window(HWND window)
{
    DisplayState& s = display_state;
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    RECT destination;
    GetClientRect(window, &destination);
    OffsetRect(&destination, origin.x, origin.y);
    RECT source;
    SetRect(&source, 0, 0, s.width, s.height);
    s.primary->Blt(&destination, s.back_surface, &source, DDBLT_WAIT, nullptr);
}

namespace {

// The frame of Pixels, width x height with no gap between rows, through the converter
// chosen at set-up, one call per line.
void convert_lines(const SurfaceLines& lines, const void* context)
{
    const DisplayState& s = display_state;
    const Pixel* pixels = static_cast<const Pixel*>(context);
    const std::uint32_t byte_count = static_cast<std::uint32_t>(s.width) * 4u;
    for (std::int32_t y = 0; y < s.height; ++y) {
        s.converter(lines.first + static_cast<std::ptrdiff_t>(y) * lines.pitch,
                    pixels + static_cast<std::ptrdiff_t>(y) * s.width, byte_count);
    }
}

}  // namespace

void display_present_drawn(DisplayDrawFn draw, const void* context)
{
    DisplayState& s = display_state;
    if (s.active == 0 && s.fullscreen == 1) {
        return;  // the frame is dropped while another application has the display
    }
    if (s.primary->IsLost() != 0) {
        s.primary->Restore();
    }
    // In fullscreen the back buffer is part of the primary's chain and follows it.
    if (!s.fullscreen && s.back_surface->IsLost() != 0) {
        s.back_surface->Restore();
    }
    LONG pitch = 0;
    std::uint8_t* lines = display_lock_back(&pitch);
    if (lines == nullptr) {
        // Nothing was written, so there is nothing new to show: flipping now would bring
        // an older frame back to the front.
        return;
    }
    // The layout's own bit count: a 16-bit surface with 5-5-5 masks is drawn as 15 bits.
    const DDPIXELFORMAT& f = s.pixel_format;
    const PixelLayout layout =
        pixel_layout_for(f.dwRGBBitCount, f.dwRBitMask, f.dwGBitMask, f.dwBBitMask);
    draw(SurfaceLines{lines, pitch, pixel_format_of(layout).bit_count}, context);
    s.back_surface->Unlock(lines);
    if (s.fullscreen) {
        s.primary->Flip(nullptr, DDFLIP_WAIT);
    } else {
        display_show_in_window(s.window);
    }
}

void display_present(const Pixel* pixels) { display_present_drawn(convert_lines, pixels); }
