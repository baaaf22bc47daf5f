// Inside the layer: the life of SDL's video system, which the window services and the
// DirectDraw object start before they need a display. No SDL type appears here.
#pragma once

// 1 when a display could be had, else 0 (nothing started). Once it runs it stays until
// the process ends, so that a switch of modes costs no new connection to the window
// system; later calls return 1 at once.
int video_start();

// Whether the machine has a GPU's device node. Without one, any OpenGL there is is a
// software rasteriser: no renderer needs to be made to learn that.
bool video_gpu_device_present();
