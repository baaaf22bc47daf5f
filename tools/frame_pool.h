// A sequence's frames made on a pool of threads and taken, in clock order, by the thread
// that writes them: every frame is a function of its own clock value, so any thread can
// make any frame, and the files come out as one thread would write them.
#pragma once

#include <cstdint>
#include <functional>

#include "tools/frame_file.h"

// Most threads a pool runs: more than the processors of most machines, and few enough
// that the frames held in flight (two a thread) stay a small part of memory.
constexpr unsigned FRAME_POOL_JOBS_MAX = 64;

// Makes frame index's file. Each thread has a maker of its own (its own grid and
// buffers), so makers share nothing that they change.
using FrameMaker = std::function<EncodedFrame(std::uint32_t index)>;
// Takes frame index; false ends the run there.
using FrameTaker = std::function<bool(std::uint32_t index, EncodedFrame& frame)>;

// Makes frames 0 to count - 1 on up to jobs threads and hands each to take on the calling
// thread, in order. At most two frames a thread are made or being made and not taken
// yet, and the end signals go to the calling thread only (its handlers know the file it
// writes).
// One job, or one frame, makes every frame on the calling thread; so does a system that
// cannot start a thread, and the web build, which has none. A failed allocation of a
// maker's reaches take as a failed frame with errno ENOMEM. True when every frame was
// taken.
bool frame_pool_run(unsigned jobs, std::uint32_t count,
                    const std::function<FrameMaker()>& new_maker, const FrameTaker& take);
