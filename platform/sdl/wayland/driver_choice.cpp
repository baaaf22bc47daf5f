/*
 * Opens a connection of its own to the named Wayland display, gathers the needed globals it
 * announces into a bit mask, and turns that mask into SDL's driver hint or a refusal text. The
 * connection is closed again before the choice is made, so SDL later makes its own. The outcome
 * lives in two statics: one stops a second look, the other holds the text that the getter hands
 * out.
 */
#include "platform/sdl/wayland/driver_choice.h"

#include <SDL.h>
#include <wayland-client.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool looked = false;
std::string refusal;

// The globals that SDL's Wayland driver and our presenter cannot do without, as bits.
struct Needed {
    const char* interface;
    const char* what;  // for the reason
};
constexpr Needed NEEDED[] = {
    {"wl_compositor", "no compositor interface (wl_compositor)"},
    {"wl_shm", "no shared memory (wl_shm)"},
    {"xdg_wm_base", "no window shell (xdg_wm_base)"},
    {"wl_seat", "no seat (wl_seat), so no keyboard"},
};
// One bit for each entry of the table: four entries give (1u << 4) - 1 = 15.
constexpr unsigned ALL_NEEDED = (1u << (sizeof NEEDED / sizeof NEEDED[0])) - 1;

// Runs inside the roundtrip of globals_found. A global announced twice sets the same bit again, so
// the mask tells presence, not number.
void on_global(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t)
{
    auto* found = static_cast<unsigned*>(data);
    for (unsigned i = 0; i < sizeof NEEDED / sizeof NEEDED[0]; ++i) {
        if (std::strcmp(interface, NEEDED[i].interface) == 0) *found |= 1u << i;
    }
}

void on_global_remove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener listener = {on_global, on_global_remove};

// The globals found, or -1 when the display cannot be reached (SDL will say so itself).
long globals_found()
{
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) return -1;
    unsigned found = 0;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &found);
    // The server answers requests in order, so when this returns the globals have been announced
    // and on_global has seen them.
    const int answered = wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return answered < 0 ? -1 : static_cast<long>(found);
}

const char* env(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

void refuse(unsigned found)
{
    const char* name = env("WAYLAND_DISPLAY");
    refusal =
        std::string("the Wayland display '") + (name != nullptr ? name : "wayland-0") + "' offers";
    // A space before the first missing item, commas after it: with found = 7 only bit 3 is clear,
    // and the text reads "offers no seat (wl_seat), so no keyboard".
    const char* joint = " ";
    for (unsigned i = 0; i < sizeof NEEDED / sizeof NEEDED[0]; ++i) {
        if ((found & (1u << i)) != 0) continue;
        refusal += joint;
        refusal += NEEDED[i].what;
        joint = ", ";
    }
    refusal += ", which the demo needs; run it on a compositor with a keyboard, or on an X server";
}

}  // namespace

void wayland_choose_driver()
{
    // These returns leave looked false, so a later call can still make the choice.
    if (looked || env("SDL_VIDEODRIVER") != nullptr || SDL_WasInit(SDL_INIT_VIDEO) != 0) return;
    looked = true;
    const bool x11 = env("DISPLAY") != nullptr;
    const long found = env("WAYLAND_DISPLAY") != nullptr ? globals_found() : -1;
    if (found < 0) return;  // SDL's own order, and its own reason if nothing answers
    if ((static_cast<unsigned long>(found) & ALL_NEEDED) == ALL_NEEDED) {
        // SDL tries the names in the order listed, so X11 remains the fallback when a DISPLAY is
        // set.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? "wayland,x11" : "wayland");
        return;
    }
    if (x11) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        return;
    }
    refuse(static_cast<unsigned>(found));
}

const char* wayland_refusal() { return refusal.empty() ? nullptr : refusal.c_str(); }
