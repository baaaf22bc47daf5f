// How the display shows the frame, beyond what the display services are asked for.
#pragma once

// From the next fullscreen display on, the frame is shown at the largest whole multiple
// of its size that fits the screen, black around it, in place of the largest size with
// the aspect kept; 0 goes back to that. On Windows the display mode is the screen's own
// and this has no effect.
void platform_fullscreen_whole_multiples(int on);
