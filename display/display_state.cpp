// The one record of the display, at its start values: everything zero or null except
// fullscreen, which is 1 until display_open stores the mode asked for.
#include "display/display_internal.h"

namespace {

constexpr DisplayState DISPLAY_STATE_START = {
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

}  // namespace

DisplayState display_state = DISPLAY_STATE_START;

void display_state_reset() { display_state = DISPLAY_STATE_START; }
