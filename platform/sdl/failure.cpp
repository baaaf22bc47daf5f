// The display's failure reason, composed from the environment and SDL's error text.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/failure.h"
#include "platform/sdl/failure_internal.h"
#include "platform/sdl/wayland/driver_choice.h"

namespace {

// Every note overwrites this one text, so only the latest failure is kept.
// platform_display_failure returns a pointer into it, which the next note can invalidate; a caller
// that keeps the text must copy it.
std::string reason;
std::string had_driver;      // SDL's video driver of the display that the run had, if any
std::string refused_depths;  // "32, 24" : the depths refused since the last mode set

const char* env(const char* name)
{
    // A variable set to an empty string counts as unset, so callers need only test for null.
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

// SDL's reason, after a colon, when it gave one.
std::string sdl_reason()
{
    const char* error = SDL_GetError();
    return error != nullptr && error[0] != '\0' ? std::string(": ") + error : std::string();
}

// " on the X11 display ':0'" for the display that SDL's video talks to; empty without one.
std::string on_display()
{
    // The driver is asked for only while SDL's video runs; otherwise null goes on and gives an
    // empty name, and the message names no display.
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) != 0 ? SDL_GetCurrentVideoDriver() : nullptr;
    const std::string name = failure_display_name(driver);
    return name.empty() ? name : " on " + name;
}

}  // namespace

std::string failure_display_name(const char* driver)
{
    // A std::string must not be built from null, so null becomes the empty name, which matches no
    // driver below.
    const std::string d = driver != nullptr ? driver : "";
    if (d == "x11") {
        const char* x_display = env("DISPLAY");
        return std::string("the X11 display '") + (x_display != nullptr ? x_display : "") + "'";
    }
    if (d == "wayland") {
        const char* wayland = env("WAYLAND_DISPLAY");
        // With WAYLAND_DISPLAY unset, Wayland clients connect to "wayland-0", so that is the name
        // to report.
        return std::string("the Wayland display '") + (wayland != nullptr ? wayland : "wayland-0") +
               "'";
    }
    return "";
}

const char* platform_display_failure() { return reason.c_str(); }

void failure_display_had(const char* driver) { had_driver = driver != nullptr ? driver : ""; }

void failure_note_lost()
{
    const std::string name = failure_display_name(had_driver.c_str());
    reason = (name.empty() ? std::string("the display") : name) + " was lost";
}

void failure_note_no_display()
{
    // The order matters: a display the run already had outranks a Wayland refusal, and both
    // outrank what the environment says.
    if (!had_driver.empty()) {
        failure_note_lost();  // the display that the run was drawing on has gone
        return;
    }
    if (wayland_refusal() != nullptr) {
        reason = wayland_refusal();
        return;
    }
    const char* x_display = env("DISPLAY");
    const char* wayland = env("WAYLAND_DISPLAY");
    if (x_display == nullptr && wayland == nullptr) {
        reason = "no display found: neither DISPLAY (X11) nor WAYLAND_DISPLAY (Wayland) is set";
        return;
    }
    reason = "no display found: ";
    if (x_display != nullptr && wayland != nullptr) {
        reason += "neither ";
    }
    if (x_display != nullptr) {
        reason += std::string("the X11 display '") + x_display + "' (DISPLAY)";
    }
    if (wayland != nullptr) {
        reason += std::string(x_display != nullptr ? " nor " : "") + "the Wayland display '" +
                  wayland + "' (WAYLAND_DISPLAY)";
    }
    reason += " could not be opened";
    // A WAYLAND_DISPLAY that starts with '/' is a full socket path and needs no XDG_RUNTIME_DIR; a
    // bare name is looked up in that directory.
    if (wayland != nullptr && wayland[0] != '/' && env("XDG_RUNTIME_DIR") == nullptr) {
        reason += " (XDG_RUNTIME_DIR, where its socket lives, is not set)";
    }
}

void failure_note_sdl(const char* what) { reason = what + on_display() + sdl_reason(); }

void failure_note_mode(std::uint32_t width, std::uint32_t height, std::uint32_t bits)
{
    refused_depths += (refused_depths.empty() ? "" : ", ") + std::to_string(bits);
    const std::size_t last = refused_depths.rfind(", ");
    // The last comma is replaced in a copy, so the stored list can still grow: after 32, 24 and 16
    // it holds "32, 24, 16" and the message says "32, 24 or 16". A single depth has no comma and
    // stays as it is.
    std::string depths = refused_depths;
    if (last != std::string::npos) depths.replace(last, 2, " or ");
    reason = "no display mode of " + std::to_string(width) + "x" + std::to_string(height) + " at " +
             depths + " bits per pixel" + on_display();
}

void failure_mode_set() { refused_depths.clear(); }

void failure_choose_video_driver()
{
    const char* wayland = env("WAYLAND_DISPLAY");
    const bool wayland_reachable =
        env("XDG_RUNTIME_DIR") != nullptr || (wayland != nullptr && wayland[0] == '/');
    // SDL reads the hint when its video system starts, so this must run before that. The list
    // leaves Wayland out and has X11 tried before KMSDRM.
    if (!wayland_reachable && env("SDL_VIDEODRIVER") == nullptr) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
    } else {
        wayland_choose_driver();
    }
}
