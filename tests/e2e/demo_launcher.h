// How a suite starts the demo: the Linux program itself, or demo.exe under Wine. The
// behaviours both share are tests over a launcher (demo_shared_test.cpp), instantiated by
// each suite with its own; what differs between the two (line ends, how long an exit may
// take, how a user dismisses the system's message box, the set-up around each test) is the
// launcher's.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "demo_fixture.h"

struct DemoLauncher {
    const char* name;  // the tests' suffix: Linux, Wine
    // Starts the demo in dir on the X display with args, env set on top.
    using Start = std::unique_ptr<DemoProcess> (*)(const std::string& dir,
                                                   const std::string& display,
                                                   const std::vector<std::string>& args,
                                                   const DemoProcess::Environment& env);
    Start start;
    int exit_wait_ms;      // the longest an exit may take after the request
    const char* line_end;  // of the demo's messages: "\n", or "\r\n" on Windows
    std::function<void(X11Probe&)> dismiss_box;  // as a user would
    std::function<void()> before = {};           // run before and after each test
    std::function<void()> after = {};
};

class DemoLaunched : public DemoOnX, public ::testing::WithParamInterface<DemoLauncher> {
protected:
    void SetUp() override
    {
        DemoOnX::SetUp();
        if (GetParam().before) GetParam().before();
    }
    void TearDown() override
    {
        if (GetParam().after) GetParam().after();
        DemoOnX::TearDown();
    }

    std::unique_ptr<DemoProcess> start(const Xvfb& x_server,
                                       const std::vector<std::string>& args = {})
    {
        return GetParam().start(dir_.string(), x_server.display(), args, {});
    }
    int wait_exit(DemoProcess& demo) { return demo.wait_exit(GetParam().exit_wait_ms); }
};

// gtest prints a test's parameter in its lists and failures: the launcher's name.
inline void PrintTo(const DemoLauncher& launcher, std::ostream* out) { *out << launcher.name; }

inline std::string launcher_name(const ::testing::TestParamInfo<DemoLauncher>& info)
{
    return info.param.name;
}
