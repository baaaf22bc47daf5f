// The pixel layouts that the layer's surfaces and the screen hold, under the names the
// presenters use: common/pixel_format.h describes them, so that the converter, the
// presenters and the PNG rows read one description.
#pragma once

#include "common/pixel_format.h"

using ScreenLayout = PixelLayout;
using LayoutInfo = PixelFormat;

inline LayoutInfo screen_layout_info(ScreenLayout layout) { return pixel_format_of(layout); }
