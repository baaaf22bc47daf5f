#include "platform/sdl/video_start_env.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Read by Xlib's input method when it opens, and by xkbcommon's compose tables on Wayland,
// which cannot read an empty file and would say so.
constexpr char COMPOSE_FILE[] = "XCOMPOSEFILE";
constexpr char SESSION_BUS[] = "DBUS_SESSION_BUS_ADDRESS";

bool set_unless_given(const char* name, const char* value)
{
    return std::getenv(name) == nullptr && setenv(name, value, 0) == 0;
}

// SDL tries X11 first unless asked for another driver first. Where a Wayland display is
// named too, the table is kept: SDL would go on to Wayland if X11 failed.
bool x11_alone()
{
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (display == nullptr || *display == '\0' || (wayland != nullptr && *wayland != '\0')) {
        return false;
    }
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked == nullptr || *asked == '\0' || std::strncmp(asked, "x11", 3) == 0;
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
    if (x11_alone()) compose_set_ = set_unless_given(COMPOSE_FILE, "/dev/null");
    if (!user_bus_present()) bus_set_ = set_unless_given(SESSION_BUS, "disabled:");
}

VideoStartEnvironment::~VideoStartEnvironment()
{
    if (compose_set_) unsetenv(COMPOSE_FILE);
    if (bus_set_) unsetenv(SESSION_BUS);
}
