#pragma once
// The game asks to quit; the app loop (window or headless) reads the flag after each frame and
// ends. A flag rather than an exit() call, so the loop can save and shut down in order.

#include <atomic>

namespace platform {

class QuitRequest {
  public:
    /// Asks the loop to end after the current frame. Safe from any thread and from a signal
    /// handler (the flag is lock-free).
    void request() { requested_.store(true, std::memory_order_relaxed); }
    /// True once request() has been called.
    bool requested() const { return requested_.load(std::memory_order_relaxed); }

  private:
    static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler must be able to set the flag");
    std::atomic<bool> requested_{false};
};

}  // namespace platform
