#pragma once
// Hand-over from worker threads: anything may post; the frame loop runs the posted functions on
// the main thread once per frame, in posting order. Items posted during the drain wait a frame.

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class MainThreadQueue {
public:
    /// Thread-safe.
    void post(std::function<void()> fn) {
        std::lock_guard lock(mutex_);
        items_.push_back(std::move(fn));
    }
    /// Main thread only: runs what was posted before this call.
    void drain() {
        std::vector<std::function<void()>> now;
        {
            std::lock_guard lock(mutex_);
            now.swap(items_);
        }
        for (auto& fn : now) fn();
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> items_;
};

}  // namespace platform
