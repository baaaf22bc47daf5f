// The browser entry: what the page calls in the module. The page fetches the three
// pictures from data/ beside it and hands each file's bytes over; then it asks for one
// frame step per animation frame with its own clock. No window or display services are
// involved: the frame core draws, and the canvas presenter converts.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/frame/frame.h"
#include "app/frame/frame_step.h"
#include "app/frame/frame_view.h"
#include "app/frame/pictures.h"
#include "app/frame/view_caption.h"
#include "picture/load_error.h"
#include "picture/memfile.h"
#include "web/canvas.h"

namespace {

// The page's own record, the counterpart of the desktop's display state: the pictures
// (as decoded, and in the canvas's byte order once started), the grid, the frame and the
// last failure's line.
struct WebDemo {
    Pictures pictures{};
    const Pictures* canvas_pictures = nullptr;
    Grid* grid = nullptr;
    MallocPtr<std::uint8_t> file[PICTURE_SLOTS];
    std::string path[PICTURE_SLOTS];
    std::string error;
    Pixel frame[FRAME_PIXELS];
    FrameView view;                            // what of the frame the canvas shows
    FrameViewScratch* view_scratch = nullptr;  // made when a view first needs it
    std::string caption;
};

WebDemo demo;

}  // namespace

extern "C" {

// "data/texture.jpg", ... for slot 0, 1, 2: the address the page fetches and the name
// the messages give; null past the last slot.
EMSCRIPTEN_KEEPALIVE const char* web_picture_path(std::uint32_t slot)
{
    const char* name = pictures_slot_name(slot);
    if (name == nullptr) return nullptr;
    demo.path[slot] = std::string("data/") + name;
    return demo.path[slot].c_str();
}

// The desktop's line for slot's file of size bytes, more than a picture file may have; size 0
// when the server did not say how many and the download was stopped past the limit.
EMSCRIPTEN_KEEPALIVE const char* web_picture_too_large(std::uint32_t slot, double size)
{
    if (slot >= PICTURE_SLOTS) return "";
    LoadError error;
    error.failure = LoadFailure::too_large;
    error.size = size >= 1 && size < 9.0e18 ? static_cast<std::int64_t>(size) : 0;
    const std::string reason = load_error_reason(error);
    // Without a count the sentence starts at "more than the 4 MiB".
    const std::size_t count_end = reason.find("more than");
    demo.error = std::string(web_picture_path(slot)) + ": " +
                 (error.size > 0 ? reason : reason.substr(count_end));
    return demo.error.c_str();
}

// Room for size bytes of slot's file, which the page copies in before it decodes them;
// null when memory runs out or the file is larger than a picture file may be.
EMSCRIPTEN_KEEPALIVE std::uint8_t* web_picture_bytes(std::uint32_t slot, std::uint32_t size)
{
    if (slot >= PICTURE_SLOTS || size > MEMFILE_SIZE_MAX) return nullptr;
    demo.file[slot].reset(static_cast<std::uint8_t*>(std::malloc(size > 0 ? size : 1)));
    return demo.file[slot].get();
}

// 1 when slot's bytes are a picture of the size the frame needs; 0 with web_error()
// naming the file and why ("data/image.jpg: not a JPEG file").
EMSCRIPTEN_KEEPALIVE int web_picture_decode(std::uint32_t slot, std::uint32_t size)
{
    if (slot >= PICTURE_SLOTS || demo.file[slot] == nullptr) return 0;
    const LoadError error = pictures_decode_slot(slot, web_picture_path(slot),
                                                 demo.file[slot].get(), size, &demo.pictures);
    demo.file[slot].reset();
    if (!error.failed()) return 1;
    demo.error = load_error_line(error);
    return 0;
}

EMSCRIPTEN_KEEPALIVE const char* web_error() { return demo.error.c_str(); }

// After all three pictures: the grid, the pictures in the canvas's byte order, and the
// canvas bytes that every step fills. Null when memory runs out.
EMSCRIPTEN_KEEPALIVE std::uint8_t* web_start()
{
    if (demo.grid == nullptr) demo.grid = grid_create(FRAME_WIDTH, FRAME_HEIGHT);
    if (demo.grid == nullptr) {
        demo.error = "out of memory";
        return nullptr;
    }
    demo.canvas_pictures = canvas_order_pictures(demo.pictures);
    return canvas_bytes();
}

// The frame of ticks (the page's clock, milliseconds, wrapped at 2^32) into the canvas:
// the whole frame drawn straight into its bytes, any other view converted into them.
// Nothing before web_start.
EMSCRIPTEN_KEEPALIVE void web_step(std::uint32_t ticks)
{
    if (demo.canvas_pictures == nullptr) return;
    if (frame_view_plain(demo.view)) {
        const FrameScene scene{demo.frame, demo.grid, demo.canvas_pictures};
        frame_step_into(scene, ticks, canvas_lend);
        return;
    }
    const FrameScene scene{demo.frame, demo.grid, &demo.pictures};
    frame_view_step(scene, ticks, demo.view, demo.view_scratch, canvas_present);
}

// The name of stage index ("map", "crossfade", "final", "texture"), as ?stage= takes it;
// null past the last.
EMSCRIPTEN_KEEPALIVE const char* web_stage_name(std::uint32_t index)
{
    if (index >= FRAME_STAGES) return nullptr;
    return frame_stage_name(static_cast<FrameStage>(index));
}

// Shows stage index, with the grid over it when grid is 1, from the next step on. 0, the
// view left as it was, for an index past the last or when memory runs out.
EMSCRIPTEN_KEEPALIVE int web_view(std::uint32_t index, std::uint32_t grid)
{
    if (index >= FRAME_STAGES) return 0;
    const FrameView view{static_cast<FrameStage>(index), grid != 0};
    if (!frame_view_plain(view) && demo.view_scratch == nullptr) {
        demo.view_scratch = frame_view_scratch_create();
        if (demo.view_scratch == nullptr) return 0;
    }
    demo.view = view;
    return 1;
}

// The view's name and the numbers of the frame of ticks; empty for the whole frame.
EMSCRIPTEN_KEEPALIVE const char* web_view_caption(std::uint32_t ticks)
{
    demo.caption = frame_view_plain(demo.view) ? "" : frame_view_caption(demo.view, ticks);
    return demo.caption.c_str();
}

}  // extern "C"
