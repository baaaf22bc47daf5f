// The X11 side of the end-to-end tests, over Xlib and the XTEST extension.
#include "x11_probe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <initializer_list>
#include <thread>

namespace {

// Windows come and go while the probe walks the tree; an error about one that just went
// is expected, and Xlib's default handler would end the whole test process.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

Display* as_display(void* d) { return static_cast<Display*>(d); }

// A property of 32-bit items of the type (CARDINAL, WINDOW); empty when there is none.
std::vector<unsigned long> cardinals_of(Display* d, Window window, const char* property,
                                        Atom wanted)
{
    // These stay as set when the call fails, so the checks after it reject the result. A property
    // of another type comes back with its real type and no items, which the type check turns into
    // an empty result.
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    // The length counts 32-bit units, so 1L << 24 allows 64 MiB and one call fetches even a large
    // icon.
    const int status = XGetWindowProperty(d, window, XInternAtom(d, property, False), 0, 1L << 24,
                                          False, wanted, &type, &format, &count, &remaining, &data);
    if (status == Success && type == wanted && format == 32 && data != nullptr) {
        // Xlib hands out 32-bit items as longs, sign-extended.
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        // Where long has 64 bits, an item 0x80000000 arrives as 0xFFFFFFFF80000000; the mask
        // brings back 0x80000000.
        for (unsigned long i = 0; i < count; ++i) {
            items.push_back(longs[i] & 0xFFFFFFFFul);
        }
    }
    // Outside the check above because Xlib may allocate a buffer even for a property with no
    // items.
    if (data != nullptr) {
        XFree(data);
    }
    return items;
}

// A client message about window, of the type and with up to five 32-bit items, sent to
// `to` for the events of mask.
void send_client_message(Display* d, Window to, Window window, const char* type, long mask,
                         std::initializer_list<long> items)
{
    // Zeroed first, so items the caller leaves out are sent as 0. The event's data has room for
    // five longs, and the loop below does not check, so callers must not pass more.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(d, type, False);
    event.xclient.format = 32;
    int i = 0;
    for (const long item : items) event.xclient.data.l[i++] = item;
    XSendEvent(d, to, False, mask, &event);
    // No reply is awaited, so without the flush the event could stay in Xlib's output buffer.
    XFlush(d);
}

// A channel of an X pixel, scaled to 8 bits whatever the mask's width.
std::uint32_t channel(unsigned long pixel, unsigned long mask)
{
    // Without a set bit the loop below would never end.
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    // The channel's largest value, by which the result is scaled. For the red mask 0xF800 of a
    // 16-bit screen shift is 11 and bits is 31, so a value of 31 gives 255 and 16 gives 131.
    const unsigned long bits = mask >> shift;
    const unsigned long value = (pixel & mask) >> shift;
    return static_cast<std::uint32_t>(value * 255 / bits);
}

// The whole title when it is title, or starts with it where prefix is true; else empty.
// The name's bytes whatever their encoding: SDL's message box names its window in UTF-8,
// which XFetchName does not return.
std::string title_matching(Display* d, Window w, const std::string& title, bool prefix)
{
    XTextProperty name{};
    std::string match;
    if (XGetWMName(d, w, &name) && name.value) {
        const std::string whole(reinterpret_cast<const char*>(name.value), name.nitems);
        // rfind from position 0 can match only at the start: with prefix, "Demo" accepts "Demo 2"
        // but not "My Demo". An empty result means no match, so a window with an empty title is
        // never found.
        if (prefix ? whole.rfind(title, 0) == 0 : whole == title) match = whole;
        XFree(name.value);
    }
    return match;
}

// Depth first, a window before its children, ending at the first match. It goes below the root's
// children because a window manager may put a client's window inside a frame. whole is written
// only on a match.
Window search(Display* d, Window w, const std::string& title, bool prefix = false,
              std::string* whole = nullptr)
{
    const std::string found_title = title_matching(d, w, title, prefix);
    if (!found_title.empty()) {
        if (whole) *whole = found_title;
        return w;
    }
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    Window found = 0;
    // Fails for a window that went away during the walk, which then counts as having no match.
    if (XQueryTree(d, w, &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n && !found; ++i) {
            found = search(d, children[i], title, prefix, whole);
        }
        if (children) XFree(children);
    }
    return found;
}

}  // namespace

// A failed open leaves display_ null, which connected() reports; the other methods pass it to Xlib
// unchecked, so callers need a connection first.
X11Probe::X11Probe(const std::string& display) : display_(XOpenDisplay(display.c_str()))
{
    // The handler is global to the process, so it also covers other Xlib connections in the test.
    XSetErrorHandler(ignore_x_error);
}

X11Probe::~X11Probe()
{
    if (display_) XCloseDisplay(as_display(display_));
}

Screenshot X11Probe::screenshot()
{
    Screenshot shot;
    Display* d = as_display(display_);
    const Window root = DefaultRootWindow(d);
    XWindowAttributes attributes;
    XGetWindowAttributes(d, root, &attributes);
    XImage* image =
        XGetImage(d, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    // The empty 0x0 screenshot stands for failure.
    if (!image) return shot;
    shot.width = attributes.width;
    shot.height = attributes.height;
    shot.pixels.resize(static_cast<std::size_t>(shot.width) * shot.height);
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            // XGetPixel deals with the image's depth and byte order; the image's masks then tell
            // where each colour lies.
            const unsigned long p = XGetPixel(image, x, y);
            shot.pixels[static_cast<std::size_t>(y) * shot.width + x] =
                (channel(p, image->red_mask) << 16) | (channel(p, image->green_mask) << 8) |
                channel(p, image->blue_mask);
        }
    }
    XDestroyImage(image);
    return shot;
}

unsigned long X11Probe::find_window(const std::string& title)
{
    Display* d = as_display(display_);
    return search(d, DefaultRootWindow(d), title);
}

std::string X11Probe::window_title_starting(const std::string& prefix)
{
    Display* d = as_display(display_);
    std::string whole;
    // The returned window is not needed: whole stays empty unless a title matched.
    search(d, DefaultRootWindow(d), prefix, true, &whole);
    return whole;
}

std::vector<unsigned long> X11Probe::cardinals(unsigned long window, const char* property)
{
    return cardinals_of(as_display(display_), window, property, XA_CARDINAL);
}

// This only asks: the message goes to the client that created the window, which decides whether to
// close it.
void X11Probe::request_close(unsigned long window)
{
    Display* d = as_display(display_);
    send_client_message(
        d, window, window, "WM_PROTOCOLS", NoEventMask,
        {static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False)), CurrentTime});
}

void X11Probe::tap_key(const char* keysym_name)
{
    Display* d = as_display(display_);
    // Only the key itself is pressed, with no Shift added, so "A" taps the same key as "a".
    const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(keysym_name));
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XFlush(d);
}

void X11Probe::tap_key_with(const char* modifier, const char* keysym_name)
{
    Display* d = as_display(display_);
    const KeyCode held = XKeysymToKeycode(d, XStringToKeysym(modifier));
    XTestFakeKeyEvent(d, held, True, CurrentTime);
    tap_key(keysym_name);
    // tap_key has already queued its press and release, so the modifier goes up last. Without this
    // the server would keep it held for later keys.
    XTestFakeKeyEvent(d, held, False, CurrentTime);
    XFlush(d);
}

void X11Probe::move_resize(unsigned long window, int x, int y, int width, int height)
{
    Display* d = as_display(display_);
    XMoveResizeWindow(d, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFlush(d);
}

void X11Probe::make_fullscreen_as_window_manager(unsigned long window, int width, int height)
{
    Display* d = as_display(display_);
    const Atom fullscreen = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
    // Xlib takes 32-bit items as longs, which an Atom is. Replacing drops other states the window
    // had. The state goes out before the new size, so the client hears of them in that order.
    XChangeProperty(d, window, XInternAtom(d, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&fullscreen), 1);
    XMoveResizeWindow(d, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFlush(d);
}

// The event goes to the root window, where the redirect mask selects the window manager, and names
// the window inside. The 0 item means no second state to change.
void X11Probe::ask_window_manager_fullscreen(unsigned long window)
{
    Display* d = as_display(display_);
    // _NET_WM_STATE_ADD of the fullscreen state, asked for by the user (source 2), not
    // the program.
    send_client_message(
        d, DefaultRootWindow(d), window, "_NET_WM_STATE",
        SubstructureRedirectMask | SubstructureNotifyMask,
        {1, static_cast<long>(XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False)), 0, 2});
}

bool X11Probe::window_manager_frames_windows()
{
    Display* d = as_display(display_);
    const Window window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 16, 16, 0, 0, 0);
    XMapWindow(d, window);
    XFlush(d);
    bool framed = false;
    for (int i = 0; i < 500 && !framed; ++i) {
        // The four items are the frame's left, right, top and bottom widths. Only their number
        // counts, so a frame of zero width passes too.
        framed = cardinals_of(d, window, "_NET_FRAME_EXTENTS", XA_CARDINAL).size() == 4;
        if (!framed) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    XDestroyWindow(d, window);
    XFlush(d);
    return framed;
}

void X11Probe::move_pointer(int x, int y)
{
    Display* d = as_display(display_);
    XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
    XFlush(d);
}

// The event carries no position, so call move_pointer first.
void X11Probe::click()
{
    Display* d = as_display(display_);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XFlush(d);
}

bool X11Probe::client_area(unsigned long window, ClientArea* area)
{
    Display* d = as_display(display_);
    XWindowAttributes attributes;
    // The test for 0 lets callers pass find_window's result straight in.
    if (!window || !XGetWindowAttributes(d, window, &attributes)) return false;
    Window child;
    // The attributes' own x and y are relative to the parent, perhaps a frame: a window at (4, 24)
    // in a frame at (100, 50) has its corner at (104, 74) on the screen.
    if (!XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &area->x, &area->y, &child)) {
        return false;
    }
    area->width = attributes.width;
    area->height = attributes.height;
    return true;
}

void X11Probe::resize_window(unsigned long window, int width, int height)
{
    Display* d = as_display(display_);
    XResizeWindow(d, window, static_cast<unsigned int>(width), static_cast<unsigned int>(height));
    XFlush(d);
}

// Takes the root's direct children, mapped or not, and counts each one whether or not it reacts. A
// failed query also gives 0.
int X11Probe::request_close_all()
{
    Display* d = as_display(display_);
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return 0;
    for (unsigned int i = 0; i < n; ++i) request_close(children[i]);
    if (children) XFree(children);
    return static_cast<int>(n);
}
