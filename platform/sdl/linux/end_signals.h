// Inside the layer: SIGINT, SIGTERM and SIGHUP, caught from the first start of the video
// system (or the first message box) on. A signal asks for the orderly end, which the
// message pump turns into WM_CLOSE for the first window; whatever the program waits on
// (a display server that does not answer, a message box), the end comes within a second
// of the signal: a watchdog ends the process then, and a second signal ends it at once,
// with the status that the orderly end would have given.
#pragma once

// Installs the handlers and starts the watchdog; later calls do nothing.
void end_signals_catch();

// 1 once when an end was asked since the last call, so that it is answered once.
int end_signals_take();

// The status of an end forced by the watchdog or a second signal: 0 (the frame loop's
// end) unless a failure has been reported.
void end_signals_set_status(int status);

// While a message box is up its child processes (SDL shows a box in a process of its
// own) are ended when an end is asked, so that the box's wait returns.
void end_signals_box_shown(bool shown);

// 1 while an asked end is pending or under way: waits of the layer stop early then.
int end_signals_asked();

// Tests that raise end signals in their own process turn the deadline and the end at a
// second signal off.
void end_signals_force(bool forced);
