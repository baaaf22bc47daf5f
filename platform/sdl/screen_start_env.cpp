#include "platform/sdl/screen_start_env.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace {

// Read by Xlib's input method and by xkbcommon's compose tables (Wayland) when they open.
constexpr char COMPOSE_FILE[] = "XCOMPOSEFILE";
constexpr char SESSION_BUS[] = "DBUS_SESSION_BUS_ADDRESS";

bool set_unless_given(const char* name, const char* value)
{
    return std::getenv(name) == nullptr && setenv(name, value, 0) == 0;
}

// Where D-Bus looks for the session bus when none is named, before it autolaunches one.
bool user_bus_present()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') return false;
    struct stat info {};
    return stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

}  // namespace

VideoStartEnvironment::VideoStartEnvironment()
{
    compose_set_ = set_unless_given(COMPOSE_FILE, "/dev/null");
    if (!user_bus_present()) bus_set_ = set_unless_given(SESSION_BUS, "disabled:");
}

VideoStartEnvironment::~VideoStartEnvironment()
{
    if (compose_set_) unsetenv(COMPOSE_FILE);
    if (bus_set_) unsetenv(SESSION_BUS);
}
