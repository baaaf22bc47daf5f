#include "platform/sdl/screen_compose.h"

#include <cstdlib>

namespace {

// Read by Xlib's input method and by xkbcommon's compose tables (Wayland) when they open.
constexpr char COMPOSE_FILE_VARIABLE[] = "XCOMPOSEFILE";

}  // namespace

ComposeTableSkipped::ComposeTableSkipped()
{
    if (std::getenv(COMPOSE_FILE_VARIABLE) != nullptr) return;
    set_ = setenv(COMPOSE_FILE_VARIABLE, "/dev/null", 0) == 0;
}

ComposeTableSkipped::~ComposeTableSkipped()
{
    if (set_) unsetenv(COMPOSE_FILE_VARIABLE);
}
