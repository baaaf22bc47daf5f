// Looking at and poking an X server from outside, as a user would: a screenshot of the
// whole screen, finding a window by its title, a close request, a key press.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ClientArea {
    int x = 0, y = 0;  // the top-left corner on the screen
    int width = 0, height = 0;
    bool operator==(const ClientArea&) const = default;
};

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, rows top to bottom
};

class X11Probe {
public:
    explicit X11Probe(const std::string& display);
    ~X11Probe();
    X11Probe(const X11Probe&) = delete;
    X11Probe& operator=(const X11Probe&) = delete;

    bool connected() const { return display_ != nullptr; }
    Screenshot screenshot();
    // 0 when no mapped window has this title.
    unsigned long find_window(const std::string& title);
    // The whole title of a mapped window whose title starts with prefix; empty for none.
    std::string window_title_starting(const std::string& prefix);
    // The window's inside on the screen; false when the window is gone.
    bool client_area(unsigned long window, ClientArea* area);
    // A property of 32-bit items (CARDINAL), such as _NET_WM_ICON; empty when the window
    // has none.
    std::vector<unsigned long> cardinals(unsigned long window, const char* property);
    // What the window manager's close button sends: WM_PROTOCOLS / WM_DELETE_WINDOW.
    void request_close(unsigned long window);
    // The same request to every top-level window; returns how many there were.
    int request_close_all();
    // Presses and releases a key (an X keysym name such as "Escape") through XTEST.
    void tap_key(const char* keysym_name);
    // Holds the modifier (a keysym name such as "Alt_L") while the key is tapped.
    void tap_key_with(const char* modifier, const char* keysym_name);
    // Moves and sizes the window as a user's drag would, without a window manager between.
    void move_resize(unsigned long window, int x, int y, int width, int height);
    // What a window manager's fullscreen key does to a window: the fullscreen state in its
    // _NET_WM_STATE, then the window over the whole screen of width x height.
    void make_fullscreen_as_window_manager(unsigned long window, int width, int height);
    // Asks the window manager to make the window fullscreen, as its own key or a panel's
    // menu does: the _NET_WM_STATE client message to the root window.
    void ask_window_manager_fullscreen(unsigned long window);
    // Whether a window manager runs and frames new windows: a small window of the
    // probe's own is mapped and gets the manager's _NET_FRAME_EXTENTS within 5 s.
    bool window_manager_frames_windows();
    // Moves the pointer to (x, y) on the screen.
    void move_pointer(int x, int y);
    // Presses and releases the left button where the pointer is.
    void click();
    // Sizes the window to width x height, as a window manager would on a drag of its edge.
    void resize_window(unsigned long window, int width, int height);

private:
    void* display_ = nullptr;
};
