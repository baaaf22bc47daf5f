// The error report as the platform's message box receives it: the fixed message as the
// first line, the reason under it; stderr has the same reason, then the message.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <string>

#include "app/fatal_error.h"
#include "platform/testing.h"

namespace {

// Runs in the dying child: the box's text goes to stderr, where the test can see it.
void print_box(const char* text, const char* caption)
{
    std::fprintf(stderr, "[box %s]%s[/box]\n", caption != nullptr ? caption : "(no caption)", text);
}

TEST(FatalError, TheBoxGivesTheMessageThenTheReason)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* message;
        const char* reason;
        const char* err;  // all of stderr, the box's line included
    } cases[] = {
        {"could not load texture", "data/image.jpg: not a JPEG file",
         "demo: data/image.jpg: not a JPEG file\n"
         "could not load texture\n"
         "[box (no caption)]could not load texture\ndata/image.jpg: not a JPEG file[/box]\n"},
        {"could not initialize directdraw",
         "no display found: the X11 display ':7' (DISPLAY) could not be opened",
         "demo: no display found: the X11 display ':7' (DISPLAY) could not be opened\n"
         "could not initialize directdraw\n"
         "[box (no caption)]could not initialize directdraw\n"
         "no display found: the X11 display ':7' (DISPLAY) could not be opened[/box]\n"},
        {"out of memory", nullptr, "out of memory\n[box (no caption)]out of memory[/box]\n"},
        {"out of memory", "", "out of memory\n[box (no caption)]out of memory[/box]\n"},
    };
    // No display: the box is handed over but not shown, so nobody has to dismiss it.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        EXPECT_EXIT(
            {
                platform_message_box_watch(print_box);
                fatal_error(c.message, c.reason);
            },
            ::testing::ExitedWithCode(1), ::testing::Eq(std::string(c.err)));
    }
}

}  // namespace
