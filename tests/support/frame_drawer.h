// The demo's pictures loaded from a data directory and its frames drawn from them in the
// test's own process, with the program's schedule and code: what the output of
// demo-render or the screen of the demo is compared with.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/frame.h"
#include "app/frame/frame_kernels.h"
#include "app/frame/frame_view.h"
#include "app/frame/pictures.h"

class FrameDrawer {
public:
    explicit FrameDrawer(const std::string& data_dir)
        : loaded_(pictures_load(data_dir.c_str(), &pictures_) != 0),
          grid_(grid_create(FRAME_WIDTH, FRAME_HEIGHT))
    {
    }
    ~FrameDrawer()
    {
        std::free(pictures_.texture);
        std::free(pictures_.image);
        std::free(pictures_.text);
    }
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    bool loaded() const { return loaded_ && grid_ != nullptr; }

    // The frame for the clock value ticks, FRAME_WIDTH x FRAME_HEIGHT.
    std::vector<Pixel> frame_at(std::uint32_t ticks)
    {
        std::vector<Pixel> frame(FRAME_PIXELS);
        frame_draw(frame.data(), grid_.get(), pictures_, ticks);
        return frame;
    }

    // A view inside the frame for ticks, as the demo's keys and demo-render's --stage draw it.
    std::vector<Pixel> view_at(std::uint32_t ticks, const FrameView& view)
    {
        if (!scratch_) scratch_.reset(frame_view_scratch_create());
        std::vector<Pixel> frame(FRAME_PIXELS);
        frame_view_draw(active_kernels(), frame.data(), grid_.get(), pictures_, ticks, view,
                        scratch_.get());
        return frame;
    }

private:
    Pictures pictures_{};
    bool loaded_;
    GridPtr grid_;
    struct ScratchFree {
        void operator()(FrameViewScratch* scratch) const { frame_view_scratch_free(scratch); }
    };
    std::unique_ptr<FrameViewScratch, ScratchFree> scratch_;
};
