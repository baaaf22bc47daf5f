// F12's saves off the frame loop: the loop draws the frame's bytes and hands them over;
// a worker of its own finds the pictures folder and writes them, so that a folder that
// does not answer (a network folder, a slow disk) holds the worker, never the frames.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FrameShotQueue {
public:
    FrameShotQueue() = default;
    // Waits for the saves asked for so far: each ends with its file whole, or none.
    ~FrameShotQueue();
    FrameShotQueue(const FrameShotQueue&) = delete;
    FrameShotQueue& operator=(const FrameShotQueue&) = delete;

    // Saves the frame of ticks, whose surface bytes are given, into the pictures folder;
    // a line on stderr says where, or why not. Frames asked for while this many are
    // still waiting are refused with a line, so that a folder that never answers holds
    // no more than 8 frames' memory.
    static constexpr std::size_t WAITING_MAX = 8;
    void post(std::uint32_t ticks, std::vector<std::uint8_t> bytes);

private:
    struct Shot {
        std::uint32_t ticks;
        std::vector<std::uint8_t> bytes;
    };
    bool start_worker();
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Shot> waiting_;
    bool ending_ = false;
    std::thread worker_;
};
