/*
 * Keeps waiting sequences and calls in three stores: a heap for game-time deadlines, a polled list
 * for waits that must be re-tested, and an end-of-frame list. resumePass gathers due heap entries
 * and polled ones into one sorted batch, then fires calls itself and hands sequences to resume_.
 * Entries carry their registration frame, which holds them back until a later frame.
 */
#include "scheduler.h"

#include <algorithm>

namespace platform {

void Scheduler::pushHeap(Entry e) {
    heap_.push_back(std::move(e));
    std::push_heap(heap_.begin(), heap_.end(), later);
}

void Scheduler::addCall(std::shared_ptr<ScheduledCall> call, double delay) {
    Entry e;
    e.key = clocks_.gameTime + std::max(delay, 0.0);
    e.order = nextOrder_++;
    e.frame = clocks_.frame;
    e.call = std::move(call);
    pushHeap(std::move(e));
}

void Scheduler::addWait(std::shared_ptr<Sequence> sequence, Wait wait) {
    if (wait.kind == Wait::Kind::EndOfFrame) {
        endOfFrame_.push_back(std::move(sequence));
        return;
    }
    Entry e;
    e.order = nextOrder_++;
    e.frame = clocks_.frame;
    e.kind = wait.kind;
    e.sequence = std::move(sequence);
    if (wait.kind == Wait::Kind::GameSeconds) {
        e.key = clocks_.gameTime + std::max(wait.seconds, 0.0);
        pushHeap(std::move(e));
        return;
    }
    // Has no due time, so the registration time only sets its place in the batch.
    e.key = clocks_.gameTime;
    e.realStart = clocks_.realTime;
    e.seconds = wait.seconds;
    e.until = std::move(wait.until);
    e.op = std::move(wait.op);
    polled_.push_back(std::move(e));
}

bool Scheduler::dead(const Entry& e) const {
    if (e.call) return e.call->cancelled;
    return e.sequence->state() != SequenceState::Running;
}

bool Scheduler::ready(const Entry& e) const {
    switch (e.kind) {
        case Wait::Kind::RealSeconds: return clocks_.realTime - e.realStart >= e.seconds;
        case Wait::Kind::Until: return e.until();
        case Wait::Kind::Async: return e.op.isDone();
        default: return true;
    }
}

// Catches up on missed intervals: with key 1.0, interval 0.5 and game time 2.2 it runs for 1.0,
// 1.5 and 2.0, then queues 2.5. A cancel from inside fn stops the loop.
void Scheduler::fireCall(Entry& e) {
    auto call = e.call;
    call->fn();
    if (call->interval <= 0.0 || call->cancelled) {
        call->cancelled = true;  // a one-shot call is spent
        return;
    }
    // Fixed phase: the next due time follows from the previous one, not from now.
    e.key += call->interval;
    while (e.key <= clocks_.gameTime && !call->cancelled) {
        call->fn();
        e.key += call->interval;
    }
    if (call->cancelled) return;
    e.order = nextOrder_++;
    // Frames count from 1, so 0 never matches the current frame and the entry is not deferred.
    e.frame = 0;
    pushHeap(std::move(e));
}

void Scheduler::resumePass() {
    batch_.clear();
    std::vector<Entry> deferred;
    while (!heap_.empty() && heap_.front().key <= clocks_.gameTime) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        Entry e = std::move(heap_.back());
        heap_.pop_back();
        if (dead(e)) continue;
        // Set aside until the loop ends; pushed back at once, a due entry would be popped again
        // forever.
        if (e.frame == clocks_.frame) deferred.push_back(std::move(e));
        else batch_.push_back(std::move(e));
    }
    for (auto& e : deferred) pushHeap(std::move(e));

    std::vector<Entry> polled;
    polled.swap(polled_);
    for (auto& e : polled) {
        if (dead(e)) continue;
        if (e.frame == clocks_.frame) polled_.push_back(std::move(e));
        else batch_.push_back(std::move(e));
    }
    std::sort(batch_.begin(), batch_.end(),
              [](const Entry& a, const Entry& b) { return later(b, a); });

    // The batch is local to this pass: what runs now may register new entries freely.
    std::vector<Entry> batch;
    batch.swap(batch_);
    for (auto& e : batch) {
        // Checked again because an entry run earlier in this batch may have cancelled this one.
        if (dead(e)) continue;
        if (e.call) {
            fireCall(e);
            continue;
        }
        if (!ready(e)) {
            // Keeps its key, order and start time, so its place and elapsed wait carry over to the
            // next pass.
            polled_.push_back(std::move(e));
            continue;
        }
        resume_(e.sequence);
    }
    batch.clear();
    batch_.swap(batch);
}

void Scheduler::endOfFramePass() {
    std::vector<std::shared_ptr<Sequence>> due;
    // Emptied before resuming, so a sequence that waits for the end of frame again lands in the
    // next pass.
    due.swap(endOfFrame_);
    for (auto& s : due)
        if (s->state() == SequenceState::Running) resume_(s);
}

}  // namespace platform
