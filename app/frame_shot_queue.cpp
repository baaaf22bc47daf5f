// The worker that writes F12's pictures, one at a time in the order asked (the pending
// file is one at a time), and the lines that say where each went.
#include "app/frame_shot_queue.h"

#include <cstdio>
#include <system_error>

#ifndef _WIN32
#include <signal.h>
#endif

#include "app/frame_shot.h"
#include "picture/file/temp_file.h"
#include "platform/user_folders.h"

namespace {

void save(std::uint32_t ticks, const std::vector<std::uint8_t>& bytes)
{
    std::string error;
    const std::string path = frame_shot_write(bytes, ticks, platform_pictures_folder(), &error);
    if (path.empty()) {
        std::fprintf(stderr, "demo: could not save the frame of clock value %u: %s\n",
                     static_cast<unsigned>(ticks), error.c_str());
        return;
    }
    std::fprintf(stderr, "demo: saved the frame of clock value %u as %s\n",
                 static_cast<unsigned>(ticks), path.c_str());
}

// The end signals go to the loop's thread, which ends the program in order.
void leave_signals_to_the_loop()
{
#ifndef _WIN32
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
#endif
}

}  // namespace

FrameShotQueue::~FrameShotQueue()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
}

void FrameShotQueue::post(std::uint32_t ticks, std::vector<std::uint8_t> bytes)
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (waiting_.size() >= WAITING_MAX) {
            std::fprintf(stderr,
                         "demo: could not save the frame of clock value %u: %u frames are "
                         "still waiting to be written\n",
                         static_cast<unsigned>(ticks), static_cast<unsigned>(waiting_.size()));
            return;
        }
        waiting_.push_back(Shot{ticks, std::move(bytes)});
        if (!worker_.joinable() && !start_worker()) {
            waiting_.pop_back();
            std::fprintf(stderr,
                         "demo: could not save the frame of clock value %u: no thread "
                         "could be started to write it\n",
                         static_cast<unsigned>(ticks));
            return;
        }
    }
    wake_.notify_one();
}

bool FrameShotQueue::start_worker()
{
    try {
        worker_ = std::thread(&FrameShotQueue::run, this);
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

void FrameShotQueue::run()
{
    leave_signals_to_the_loop();
    // ".demo-XXXXXX" while a picture is written where the system makes no unnamed files.
    temp_file_name_as("demo");
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return ending_ || !waiting_.empty(); });
        if (waiting_.empty()) return;
        const Shot shot = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();
        save(shot.ticks, shot.bytes);
        lock.lock();
    }
}
