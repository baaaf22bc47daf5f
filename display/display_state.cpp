// The one record of the display, at its start values: everything zero or null except
// fullscreen, which is 1 until display_open stores the mode asked for.
#include "display/display.h"

DisplayState display_state = {
    0,        // width
    0,        // height
    1,        // fullscreen
    0,        // active
    nullptr,  // instance
    nullptr,  // window
    nullptr,  // ddraw_library
    nullptr,  // ddraw
    nullptr,  // primary
    nullptr,  // back_surface
    nullptr,  // clipper
    {},       // pixel_format
    nullptr,  // converter
};
