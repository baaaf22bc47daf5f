// Inside the layer: the environment that SDL's video system starts in, without two
// pieces of work that the program has no use for and that cost a third of the start.
// - The keyboard's compose table. SDL opens an input method as it starts, and on X11
//   without an input-method server that is Xlib's own, which parses the locale's whole
//   compose file (half a megabyte for UTF-8, read a character at a time, each read taking
//   a lock once the process has a second thread) before the first window can be made.
//   The program takes keys, never composed text, so that table is never looked at.
//   Skipped where SDL starts on X11 alone (xkbcommon's tables on Wayland are quick).
// - The session bus's autolaunch. With no session bus named and none at its usual
//   place, SDL's connection for input methods and the screen saver makes D-Bus fork and
//   search the PATH for a launcher; the program inhibits no screen saver and takes no
//   text.
#pragma once

// While one lives, the variables that the user has not set are set so that the work is
// skipped; the environment is given back as it was when it ends.
class VideoStartEnvironment {
public:
    VideoStartEnvironment();
    ~VideoStartEnvironment();
    VideoStartEnvironment(const VideoStartEnvironment&) = delete;
    VideoStartEnvironment& operator=(const VideoStartEnvironment&) = delete;

private:
    bool compose_set_ = false;
    bool bus_set_ = false;
};
