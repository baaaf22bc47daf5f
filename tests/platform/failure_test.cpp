// The reason given when no display could be had: which display was asked for, from the
// environment the program was started in.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/failure.h"
#include "platform/sdl/failure_internal.h"

namespace {

// Runs the display failure texts against tables of environment settings and compares each result
// word for word. Null in a row removes the variable, while an empty string leaves it set but
// empty. The environment is shared by the whole process and outlasts a row, so the loops put a
// row's variables in place before asking for its text.
void set_or_unset(const char* name, const char* value)
{
    if (value) {
        // Without the overwrite flag of 1, a value left by an earlier row or by the shell would
        // stay.
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
}

TEST(DisplayFailure, NoDisplayNamesWhatWasAskedFor)
{
    struct Case {
        const char* display;
        const char* wayland;
        const char* runtime_dir;
        const char* reason;
    };
    // Empty values count as unset, so the second row expects the first row's text. The
    // XDG_RUNTIME_DIR hint is expected for the bare name wayland-1 but not for the absolute path
    // /run/w.sock.
    const Case cases[] = {
        {nullptr, nullptr, nullptr,
         "no display found: neither DISPLAY (X11) nor WAYLAND_DISPLAY (Wayland) is set"},
        {"", "", "/run/user/1",
         "no display found: neither DISPLAY (X11) nor WAYLAND_DISPLAY (Wayland) is set"},
        {":7", nullptr, nullptr,
         "no display found: the X11 display ':7' (DISPLAY) could not be opened"},
        {nullptr, "wayland-1", "/run/user/1",
         "no display found: the Wayland display 'wayland-1' (WAYLAND_DISPLAY) could not be "
         "opened"},
        {nullptr, "wayland-1", nullptr,
         "no display found: the Wayland display 'wayland-1' (WAYLAND_DISPLAY) could not be "
         "opened (XDG_RUNTIME_DIR, where its socket lives, is not set)"},
        {nullptr, "/run/w.sock", nullptr,
         "no display found: the Wayland display '/run/w.sock' (WAYLAND_DISPLAY) could not be "
         "opened"},
        {":7", "wayland-1", "/run/user/1",
         "no display found: neither the X11 display ':7' (DISPLAY) nor the Wayland display "
         "'wayland-1' (WAYLAND_DISPLAY) could not be opened"},
    };
    for (const Case& c : cases) {
        set_or_unset("DISPLAY", c.display);
        set_or_unset("WAYLAND_DISPLAY", c.wayland);
        set_or_unset("XDG_RUNTIME_DIR", c.runtime_dir);
        // Noted again for each row, after its variables are set and before the reason is read.
        failure_note_no_display();
        EXPECT_EQ(std::string(platform_display_failure()), c.reason);
    }
}

// The display named in the reasons of a failure after the display was reached.
TEST(DisplayFailure, TheDisplayInUseIsNamedByItsDriver)
{
    struct Case {
        const char* driver;
        const char* display;
        const char* wayland;
        const char* name;
    };
    // With both variables set, the driver decides which one is named; wayland without
    // WAYLAND_DISPLAY falls back to wayland-0, and a dummy or null driver gives an empty name even
    // though DISPLAY is set.
    const Case cases[] = {
        {"x11", ":7", "wayland-1", "the X11 display ':7'"},
        {"wayland", ":7", "wayland-1", "the Wayland display 'wayland-1'"},
        {"wayland", nullptr, nullptr, "the Wayland display 'wayland-0'"},
        {"dummy", ":7", nullptr, ""},
        {nullptr, ":7", nullptr, ""},
    };
    for (const Case& c : cases) {
        set_or_unset("DISPLAY", c.display);
        set_or_unset("WAYLAND_DISPLAY", c.wayland);
        EXPECT_EQ(failure_display_name(c.driver), c.name) << (c.driver ? c.driver : "none");
    }
}

}  // namespace
