// The compositor's fractional scale for the presenter's surface, and the viewport that
// shows a buffer made at that scale over the surface's logical size.
//
// SDL 2.26 reads no fractional scale, but where the compositor tells the outputs' logical
// sizes (xdg_output) it works the scale out from them, and at a fraction it puts a
// viewport of its own on the surface: its source SDL's pixel size, its destination the
// window's size. A surface takes one viewport only (a second is a protocol error, which
// ends the connection), so there the presenter draws at SDL's pixel size into SDL's
// viewport. Only where the compositor tells no logical sizes, so that SDL's scale is the
// output's whole number and SDL never makes a viewport, does the presenter make its own
// from the preferred scale; SDL still sets the buffer scale to its whole number when the
// window's size changes, so each commit sets it back to 1.
#pragma once

#include <cstdint>

struct wl_registry;
struct wl_surface;
struct wp_viewporter;
struct wp_viewport;
struct wp_fractional_scale_manager_v1;
struct wp_fractional_scale_v1;

struct FractionalScale {
    wp_viewporter* viewporter = nullptr;
    wp_fractional_scale_manager_v1* manager = nullptr;
    bool logical_sizes = false;  // the compositor offers xdg_output: SDL may own a viewport
    wp_fractional_scale_v1* scale_object = nullptr;
    std::uint32_t preferred = 0;  // in 120ths; 0 until the compositor names one
    wp_viewport* viewport = nullptr;
    int destination_w = 0, destination_h = 0;
};

// Offered each global of the registry (whose queue the objects' events go to); binds those
// it uses.
void fractional_scale_global(FractionalScale* scale, wl_registry* registry, std::uint32_t name,
                             const char* interface);
// Once the globals are known: asks for the surface's preferred scale where the presenter
// may own the surface's viewport.
void fractional_scale_start(FractionalScale* scale, wl_surface* surface);
// The preferred scale in 120ths while the presenter is to draw at it, else 0 (SDL's pixel
// size and buffer scale hold).
std::uint32_t fractional_scale_preferred(const FractionalScale* scale);
// Before a commit of a buffer made at the preferred scale: buffer scale 1 and the
// viewport's destination logical_w x logical_h.
void fractional_scale_before_commit(FractionalScale* scale, wl_surface* surface, int logical_w,
                                    int logical_h);
// Gives every object back; the surface loses the viewport with its next commit.
void fractional_scale_stop(FractionalScale* scale);
