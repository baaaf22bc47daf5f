// The pool: workers claim the next index while it is within a window of two frames a
// worker past the one being taken, make the frame, and leave it in the window's slot of
// the index; the taker waits for each slot in turn. The window bounds memory, and since
// an index is claimed only once its slot's previous frame is taken, no slot is ever
// filled twice.
#include "tools/frame_pool.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <csignal>
#endif

namespace {

// The web build runs without threads: there, starting one aborts rather than fails.
#ifdef __EMSCRIPTEN__
constexpr bool THREADS_AVAILABLE = false;
#else
constexpr bool THREADS_AVAILABLE = true;
#endif

// While it lives, the calling thread has every signal that a user or a system sends
// blocked, so that threads started meanwhile inherit that mask for good; the signals of
// faults stay as they are.
class AsyncSignalsBlocked {
public:
#ifdef _WIN32
    AsyncSignalsBlocked() {}
#else
    AsyncSignalsBlocked()
    {
        sigset_t blocked;
        sigfillset(&blocked);
        for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT}) {
            sigdelset(&blocked, fault);
        }
        pthread_sigmask(SIG_BLOCK, &blocked, &previous_);
    }
    ~AsyncSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

private:
    sigset_t previous_;
#endif
public:
    AsyncSignalsBlocked(const AsyncSignalsBlocked&) = delete;
    AsyncSignalsBlocked& operator=(const AsyncSignalsBlocked&) = delete;
};

EncodedFrame make_guarded(const FrameMaker& make, std::uint32_t index)
{
    try {
        return make(index);
    } catch (const std::bad_alloc&) {
        EncodedFrame failed;
        failed.failed = true;
        failed.error_number = ENOMEM;
        return failed;
    }
}

class Pool {
public:
    Pool(std::uint32_t count, std::size_t window) : count_(count), slots_(window) {}
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // Stops the workers after the frames they are making and waits for them.
    ~Pool()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        room_.notify_all();
        for (std::thread& worker : workers_) worker.join();
    }

    // Starts a worker with its maker; false when the system cannot start one.
    bool start(FrameMaker make)
    {
        try {
            workers_.emplace_back([this, make = std::move(make)] { work(make); });
            return true;
        } catch (const std::system_error&) {
            return false;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

    bool started() const { return !workers_.empty(); }

    bool take_all(const FrameTaker& take)
    {
        for (std::uint32_t index = 0; index < count_; ++index) {
            EncodedFrame frame;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                std::optional<EncodedFrame>& slot = slots_[index % slots_.size()];
                made_.wait(lock, [&] { return slot.has_value(); });
                frame = std::move(*slot);
                slot.reset();
                next_take_ = index + 1;
            }
            room_.notify_all();
            if (!take(index, frame)) return false;
        }
        return true;
    }

private:
    void work(const FrameMaker& make)
    {
        for (;;) {
            std::uint32_t index = 0;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                room_.wait(lock, [&] {
                    return stopping_ || next_claim_ >= count_ ||
                           next_claim_ - next_take_ < slots_.size();
                });
                if (stopping_ || next_claim_ >= count_) return;
                index = next_claim_++;
            }
            EncodedFrame frame = make_guarded(make, index);
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                slots_[index % slots_.size()] = std::move(frame);
            }
            made_.notify_one();
        }
    }

    const std::uint32_t count_;
    std::mutex mutex_;
    std::condition_variable made_;  // a slot was filled: the taker waits on it
    std::condition_variable room_;  // a slot was emptied, or the run stops: workers wait
    std::vector<std::optional<EncodedFrame>> slots_;
    std::uint32_t next_claim_ = 0;
    std::uint32_t next_take_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

bool run_here(std::uint32_t count, const FrameMaker& make, const FrameTaker& take)
{
    for (std::uint32_t index = 0; index < count; ++index) {
        EncodedFrame frame = make(index);
        if (!take(index, frame)) return false;
    }
    return true;
}

}  // namespace

bool frame_pool_run(unsigned jobs, std::uint32_t count,
                    const std::function<FrameMaker()>& new_maker, const FrameTaker& take)
{
    const unsigned threads =
        static_cast<unsigned>(std::min<std::uint64_t>({jobs, count, FRAME_POOL_JOBS_MAX}));
    if (threads <= 1 || !THREADS_AVAILABLE) return run_here(count, new_maker(), take);
    std::vector<FrameMaker> makers;
    for (unsigned i = 0; i < threads; ++i) makers.push_back(new_maker());
    Pool pool(count, std::size_t{2} * threads);
    {
        const AsyncSignalsBlocked blocked;
        for (FrameMaker& make : makers) {
            if (!pool.start(std::move(make))) break;
        }
    }
    if (!pool.started()) return run_here(count, new_maker(), take);
    return pool.take_all(take);
}
