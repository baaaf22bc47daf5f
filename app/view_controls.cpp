// The view keys and the title. The scratch of the views (320 KiB) is made on the first
// view that needs it, so that a run that only ever shows the whole frame holds what it
// always held.
#include "app/view_controls.h"

#include <cstdio>

#include "app/frame/view_caption.h"

namespace {

// A view with room to draw it, or the whole frame with a line that says why not.
int choose(ViewControls* controls, const FrameView& view)
{
    if (!frame_view_plain(view) && controls->scratch == nullptr) {
        controls->scratch = frame_view_scratch_create();
        if (controls->scratch == nullptr) {
            std::fprintf(stderr, "demo: out of memory for the %s view; showing the frame\n",
                         frame_stage_name(view.stage));
            controls->view = FrameView{};
            return 0;
        }
    }
    controls->view = view;
    return 1;
}

}  // namespace

int view_controls_start(ViewControls* controls, const FrameView& view)
{
    return choose(controls, view);
}

int view_controls_key(ViewControls* controls, WPARAM key)
{
    FrameView view = controls->view;
    switch (key) {
    case '1': view.stage = FrameStage::map; break;
    case '2': view.stage = FrameStage::crossfade; break;
    case '3': view.stage = FrameStage::final; break;
    case 'T': view.stage = FrameStage::texture; break;
    case 'G': view.grid = !view.grid; break;
    default: return 0;
    }
    choose(controls, view);
    return 1;
}

std::string view_controls_title(const ViewControls& controls, const char* title,
                                std::uint32_t ticks, const std::string& fps)
{
    if (frame_view_plain(controls.view)) return title + fps;
    return std::string(title) + " - " + frame_view_caption(controls.view, ticks) + fps;
}

void view_controls_end(ViewControls* controls)
{
    frame_view_scratch_free(controls->scratch);
    controls->scratch = nullptr;
}
