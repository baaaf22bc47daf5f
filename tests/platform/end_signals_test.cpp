// End signals when the orderly end never comes: the process still ends, with the status
// of the orderly end (0), or the failure's (1) once a failure box has been shown; a second
// signal ends it at once. The program here never pumps its messages again, as one whose
// display server has stopped answering.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

#include "platform/winapi.h"
#include "platform_support.h"

namespace {

[[noreturn]] void wait_for_ever()
{
    for (;;) pause();
}

TEST(EndSignals, EndTheProcessWhenNothingAnswers)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* name;
        int signal_number;
        bool box_first;  // a failure box (none can be shown here) before the signal
        int signals;
        int status;
    } cases[] = {
        {"interrupt", SIGINT, false, 1, 0}, {"terminate", SIGTERM, false, 1, 0},
        {"hangup", SIGHUP, false, 1, 0},    {"after a box", SIGTERM, true, 1, 1},
        {"twice", SIGTERM, false, 2, 0},    {"twice after a box", SIGINT, true, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                alarm(10);  // a process that does not end fails by SIGALRM instead of hanging
                make_window("ends", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48);
                if (c.box_first) MessageBoxA(nullptr, "failed", nullptr, MB_OK);
                for (int i = 0; i < c.signals; ++i) raise(c.signal_number);
                wait_for_ever();
            },
            ::testing::ExitedWithCode(c.status), "");
    }
}

}  // namespace
