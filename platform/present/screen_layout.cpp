// What each pixel layout is made of, as DirectDraw describes a pixel format.
#include "platform/present/screen_layout.h"

LayoutInfo screen_layout_info(ScreenLayout layout)
{
    switch (layout) {
    case ScreenLayout::xrgb8888: return LayoutInfo{4, 32, 0xFF0000u, 0x00FF00u, 0x0000FFu};
    case ScreenLayout::bgr24: return LayoutInfo{3, 24, 0xFF0000u, 0x00FF00u, 0x0000FFu};
    case ScreenLayout::rgb565: return LayoutInfo{2, 16, 0xF800u, 0x07E0u, 0x001Fu};
    case ScreenLayout::rgb555: return LayoutInfo{2, 15, 0x7C00u, 0x03E0u, 0x001Fu};
    case ScreenLayout::none: break;
    }
    return LayoutInfo{0, 0, 0, 0, 0};
}
