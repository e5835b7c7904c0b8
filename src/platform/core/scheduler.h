#pragma once
// The resume pass: scheduled calls and suspended sequences, resumed in ascending key order
// (due game time for game-time waits and calls, registration game time for the other waits),
// first-come first-served for equal keys. Nothing registered in a frame resumes in that frame's
// pass, and nothing registered during a pass resumes in that same pass.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "routine.h"

namespace platform {

class Behaviour;

struct ScheduledCall {
    std::string name;
    Behaviour* owner = nullptr;
    std::function<void()> fn;
    double interval = 0.0;  // > 0: repeating
    bool cancelled = false;
};

struct Clocks {
    uint64_t frame = 0;      // frame index, 1 for the first frame
    double gameTime = 0.0;   // seconds, scaled
    double realTime = 0.0;   // seconds, unscaled
};

class Scheduler {
public:
    /// `resume` runs one segment of a sequence (the engine's job: it knows about cancellation).
    using Resume = std::function<void(const std::shared_ptr<Sequence>&)>;
    Scheduler(const Clocks& clocks, Resume resume) : clocks_(clocks), resume_(std::move(resume)) {}

    /// `delay` game seconds from now (<= 0: due now, still fired in a later frame).
    void addCall(std::shared_ptr<ScheduledCall> call, double delay);
    /// A sequence has suspended on `wait`.
    void addWait(std::shared_ptr<Sequence> sequence, Wait wait);

    /// The frame's resume pass.
    void resumePass();
    /// The frame's end-of-frame pass.
    void endOfFramePass();

    /// Entries still waiting (cancelled ones may linger until their turn).
    size_t pendingCount() const { return heap_.size() + polled_.size() + endOfFrame_.size(); }

private:
    struct Entry {
        double key = 0.0;
        uint64_t order = 0;
        uint64_t frame = 0;
        Wait::Kind kind = Wait::Kind::GameSeconds;
        double realStart = 0.0;
        double seconds = 0.0;
        std::function<bool()> until;
        AsyncOp op;
        std::shared_ptr<Sequence> sequence;
        std::shared_ptr<ScheduledCall> call;
    };
    static bool later(const Entry& a, const Entry& b) {
        return a.key != b.key ? a.key > b.key : a.order > b.order;
    }
    bool dead(const Entry& e) const;
    bool ready(const Entry& e) const;
    void pushHeap(Entry e);
    void fireCall(Entry& e);

    const Clocks& clocks_;
    Resume resume_;
    uint64_t nextOrder_ = 0;
    std::vector<Entry> heap_;    // game-time waits and calls, min-heap on (key, order)
    std::vector<Entry> polled_;  // frame, real-time, condition and async waits
    std::vector<std::shared_ptr<Sequence>> endOfFrame_;
    std::vector<Entry> batch_;   // reused by resumePass
};

}  // namespace platform
