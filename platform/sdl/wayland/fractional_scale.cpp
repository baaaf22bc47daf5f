/*
 * Collects the viewporter and scale manager from the registry, listens for the surface's preferred
 * scale, and sets the viewport up ahead of a commit. All state is in the caller's FractionalScale,
 * whose address the listener keeps, so it must not move between start and stop. The viewport
 * itself is made only when the first such commit comes.
 */
#include "platform/sdl/wayland/fractional_scale.h"

#include <wayland-client.h>

#include <cstring>

#include "fractional-scale-v1-client-protocol.h"
#include "viewporter-client-protocol.h"

namespace {

// In 120ths, so 180 is a scale of 1.5. A change is only stored here and takes effect when the
// scale is next asked for.
void on_preferred_scale(void* data, wp_fractional_scale_v1*, std::uint32_t preferred)
{
    static_cast<FractionalScale*>(data)->preferred = preferred;
}

const wp_fractional_scale_v1_listener scale_listener = {on_preferred_scale};

}  // namespace

void fractional_scale_global(FractionalScale* scale, wl_registry* registry, std::uint32_t name,
                             const char* interface)
{
    if (scale->viewporter == nullptr && std::strcmp(interface, wp_viewporter_interface.name) == 0) {
        scale->viewporter = static_cast<wp_viewporter*>(
            wl_registry_bind(registry, name, &wp_viewporter_interface, 1));
    } else if (scale->manager == nullptr &&
               std::strcmp(interface, wp_fractional_scale_manager_v1_interface.name) == 0) {
        scale->manager = static_cast<wp_fractional_scale_manager_v1*>(
            wl_registry_bind(registry, name, &wp_fractional_scale_manager_v1_interface, 1));
    } else if (std::strcmp(interface, "zxdg_output_manager_v1") == 0) {
        scale->logical_sizes = true;
    }
}

void fractional_scale_start(FractionalScale* scale, wl_surface* surface)
{
    // Leaving scale_object null is what makes fractional_scale_preferred answer 0 from then on.
    if (scale->viewporter == nullptr || scale->manager == nullptr || scale->logical_sizes) return;
    scale->scale_object =
        wp_fractional_scale_manager_v1_get_fractional_scale(scale->manager, surface);
    wp_fractional_scale_v1_add_listener(scale->scale_object, &scale_listener, scale);
}

std::uint32_t fractional_scale_preferred(const FractionalScale* scale)
{
    return scale->scale_object != nullptr ? scale->preferred : 0;
}

void fractional_scale_before_commit(FractionalScale* scale, wl_surface* surface, int logical_w,
                                    int logical_h)
{
    // Needs the viewporter, which is bound whenever fractional_scale_preferred has given a value
    // other than 0. The viewport is kept for later commits, as a surface may have only one.
    if (scale->viewport == nullptr) {
        scale->viewport = wp_viewporter_get_viewport(scale->viewporter, surface);
    }
    wl_surface_set_buffer_scale(surface, 1);
    // The destination persists from commit to commit, so it is sent only when the logical size
    // changes.
    if (scale->destination_w != logical_w || scale->destination_h != logical_h) {
        wp_viewport_set_destination(scale->viewport, logical_w, logical_h);
        scale->destination_w = logical_w;
        scale->destination_h = logical_h;
    }
}

// The reset at the end clears the pointers, so a second stop does nothing, and a new start needs
// the globals offered again.
void fractional_scale_stop(FractionalScale* scale)
{
    if (scale->viewport != nullptr) wp_viewport_destroy(scale->viewport);
    if (scale->scale_object != nullptr) wp_fractional_scale_v1_destroy(scale->scale_object);
    if (scale->manager != nullptr) wp_fractional_scale_manager_v1_destroy(scale->manager);
    if (scale->viewporter != nullptr) wp_viewporter_destroy(scale->viewporter);
    *scale = FractionalScale{};
}
