#pragma once
// Timed sequences as C++20 coroutines. A function returning Routine is started on a behaviour
// with Behaviour::startSequence; it runs at once until its first wait, then the frame loop resumes
// it when the wait is over. It belongs to the behaviour it was started on and is cancelled when
// that behaviour's object leaves the active hierarchy, is destroyed or its scene is unloaded.
//
//   Routine blink() { for (;;) { co_await waitGameSeconds(0.5); toggle(); } }
//
// Await the factory functions below (or a named awaiter). g++ 12 destroys twice an aggregate
// temporary that is brace-built inside the co_await expression from a moved coroutine parameter.

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

class Behaviour;
class Sequence;

class Routine {
public:
    struct promise_type {
        Sequence* sequence = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using CoHandle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    /// A routine that was never started is freed here.
    ~Routine();

    /// Gives up ownership of the coroutine frame (the engine takes it).
    CoHandle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(CoHandle h) : handle_(h) {}
    CoHandle handle_;
};

enum class SequenceState { Running, Finished, Cancelled };

/// Completion flag of an asynchronous operation (an HTTP download, an ad load). May be completed
/// from any thread; a sequence waiting on it resumes in the first resume pass after completion.
class AsyncOp {
public:
    static AsyncOp create() { return AsyncOp(std::make_shared<std::atomic<bool>>(false)); }
    AsyncOp() = default;
    void complete() const {
        if (done_) done_->store(true, std::memory_order_release);
    }
    /// An empty AsyncOp counts as done.
    bool isDone() const { return !done_ || done_->load(std::memory_order_acquire); }

private:
    explicit AsyncOp(std::shared_ptr<std::atomic<bool>> d) : done_(std::move(d)) {}
    std::shared_ptr<std::atomic<bool>> done_;
};

/// What a suspended sequence waits for.
struct Wait {
    enum class Kind { GameSeconds, RealSeconds, Frame, EndOfFrame, Until, Async };
    Kind kind;
    double seconds = 0.0;
    std::function<bool()> until;
    AsyncOp op;
};

namespace detail {
/// Hands a suspended sequence to its engine's scheduler.
void suspendSequence(Sequence& sequence, Wait wait);

struct WaitAwaiter {
    Wait wait;
    bool await_ready() {
        // A condition that already holds continues at once, without yielding.
        if (wait.kind == Wait::Kind::Until) return wait.until();
        return false;
    }
    void await_suspend(Routine::CoHandle h) { suspendSequence(*h.promise().sequence, std::move(wait)); }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes once `seconds` of game time (scaled) have passed; <= 0 means the next frame.
inline detail::WaitAwaiter waitGameSeconds(double seconds) { return {{Wait::Kind::GameSeconds, seconds, {}, {}}}; }
/// Resumes once `seconds` of real (unscaled) time have passed.
inline detail::WaitAwaiter waitRealSeconds(double seconds) { return {{Wait::Kind::RealSeconds, seconds, {}, {}}}; }
/// Resumes in the next frame's resume pass.
inline detail::WaitAwaiter waitFrame() { return {{Wait::Kind::Frame, 0.0, {}, {}}}; }
/// Resumes at the end of this frame (after rendering), or of the next when already past it.
inline detail::WaitAwaiter waitEndOfFrame() { return {{Wait::Kind::EndOfFrame, 0.0, {}, {}}}; }
/// Continues at once if `condition` holds, else re-tests it once per frame.
inline detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
    return {{Wait::Kind::Until, 0.0, std::move(condition), {}}};
}
/// Resumes in the first resume pass after `op` completed.
inline detail::WaitAwaiter waitFor(AsyncOp op) { return {{Wait::Kind::Async, 0.0, {}, std::move(op)}}; }

/// The record of one started sequence.
class Sequence {
public:
    SequenceState state() const { return state_; }
    Behaviour* owner() const { return owner_; }

private:
    friend class Engine;
    friend class Scheduler;
    friend class Behaviour;
    uint64_t id_ = 0;
    Behaviour* owner_ = nullptr;
    Routine::CoHandle handle_;
    SequenceState state_ = SequenceState::Running;
    bool running_ = false;         // inside its own resume
    bool cancelRequested_ = false; // cancelled while running: freed when it next suspends
};

/// A caller's view of a started sequence (empty when the start was refused).
class SequenceRef {
public:
    SequenceRef() = default;
    explicit SequenceRef(std::shared_ptr<Sequence> s) : seq_(std::move(s)) {}
    bool valid() const { return seq_ != nullptr; }
    /// Cancelled when the start was refused.
    SequenceState state() const { return seq_ ? seq_->state() : SequenceState::Cancelled; }
    bool running() const { return state() == SequenceState::Running; }
    const std::shared_ptr<Sequence>& record() const { return seq_; }

private:
    std::shared_ptr<Sequence> seq_;
};

}  // namespace platform
