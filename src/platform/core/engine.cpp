#include "engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <sstream>
#include <thread>

#include "class_registry.h"

namespace platform {

namespace {
Engine* g_current = nullptr;
// The thread that built the first engine: the main thread, the only one that may reach engines.
std::thread::id g_mainThread;

[[maybe_unused]] bool onMainThread() {
    if (g_mainThread == std::thread::id{}) g_mainThread = std::this_thread::get_id();
    return g_mainThread == std::this_thread::get_id();
}
}  // namespace

Engine::Engine(Log& log, std::shared_ptr<LocalClock> clock, Config config)
    : log_(log),
      clock_(std::move(clock)),
      config_(config),
      random_(config.seed),
      scheduler_(clocks_, [this](const std::shared_ptr<Sequence>& s) { runSegment(s); }) {
    assert(onMainThread() && "engines are built on the main thread");
    g_current = this;
}

Engine::~Engine() {
    Engine* previous = g_current;
    g_current = this;  // hooks run during teardown still reach this engine
    unloadObjects(sceneRoots_);
    unloadObjects(persistentRoots_);
    g_current = previous == this ? nullptr : previous;
}

Engine& Engine::current() {
    assert(onMainThread() && "the current engine is read on the main thread only");
    assert(g_current && "no engine is running");
    return *g_current;
}

Engine* Engine::currentOrNull() {
    assert(onMainThread() && "the current engine is read on the main thread only");
    return g_current;
}

void Engine::addModule(FrameModule& module) {
    if (std::find(modules_.begin(), modules_.end(), &module) != modules_.end()) return;
    auto after = std::upper_bound(modules_.begin(), modules_.end(), module.layer(),
                                  [](FrameLayer layer, const FrameModule* m) { return layer < m->layer(); });
    modules_.insert(after, &module);
}

void Engine::removeModule(FrameModule& module) { std::erase(modules_, &module); }

void Engine::reportMissing(size_t slot, std::string_view what) {
    if (missingReported_.size() <= slot) missingReported_.resize(slot + 1);
    if (missingReported_[slot]) return;
    missingReported_[slot] = true;
    log_.error("no " + std::string(what) + " in this run: its calls do nothing");
}

size_t Engine::nextServiceSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

// ---------------------------------------------------------------------------------------------
// Frame loop

void Engine::runFrame(double realDt) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point mark = profiling ? Clock::now() : Clock::time_point{};
    auto phaseDone = [&](int index) {
        if (!profiling) return;
        auto now = Clock::now();
        profile_.phase[index] = std::chrono::duration<double>(now - mark).count();
        mark = now;
    };

    // F1: the clocks, then input for the frame (modules see this frame's real frame time).
    advanceClocks(realDt);
    for (auto* m : modules_) m->sampleInput(*this);
    phaseDone(0);
    // F2: a requested scene load swaps now; then pending destructions complete.
    swapSceneIfRequested();
    completePendingDestroys();
    phaseDone(1);
    // F3: start point 1.
    runStartPoint();
    phaseDone(2);
    // F4: fixed steps with their physics events and a start point after each.
    fixedStepPhase();
    phaseDone(3);
    // F5: start point 2.
    runStartPoint();
    phaseDone(4);
    // F6: completions posted from other threads, then UI control callbacks.
    mainThread_.drain();
    {
        std::vector<std::function<void()>> callbacks;
        callbacks.swap(controlCallbacks_);
        for (auto& cb : callbacks) cb();
    }
    phaseDone(5);
    // F7: frame ticks.
    runTicks(Tick::Frame);
    phaseDone(6);
    // F8: start point 3.
    runStartPoint();
    phaseDone(7);
    // F9: scheduled calls and sequences that are due.
    scheduler_.resumePass();
    phaseDone(8);
    // F10: animation.
    for (auto* m : modules_) m->animate(*this, gameDt_);
    phaseDone(9);
    // F11: start point 4.
    runStartPoint();
    phaseDone(10);
    // F12: late ticks.
    runTicks(Tick::Late);
    phaseDone(11);
    // F13: destructions complete before anything is drawn.
    completePendingDestroys();
    phaseDone(12);
    // F14: the immediate-mode pass, then rendering.
    runTicks(Tick::Gui);
    for (auto* m : modules_) m->render(*this);
    phaseDone(13);
    // F15: sequences waiting for the end of the frame.
    scheduler_.endOfFramePass();
    phaseDone(14);
    // F16: modules close the frame (the save store commits its writes).
    for (auto* m : modules_) m->endFrame(*this);
    phaseDone(15);
}

void Engine::advanceClocks(double realDt) {
    if (realDt < 0.0) realDt = 0.0;
    realDt_ = realDt;
    gameDt_ = std::min(realDt, config_.maxStep) * timeScale_;
    clocks_.gameTime += gameDt_;
    clocks_.realTime += realDt;
    clocks_.frame += 1;
    clock_->advance(realDt);
}

void Engine::fixedStepPhase() {
    while (fixedTime_ + config_.fixedStep <= clocks_.gameTime) {
        fixedTime_ += config_.fixedStep;
        inFixedStep_ = true;
        runTicks(Tick::Fixed);
        events_.clear();
        for (auto* m : modules_) m->fixedStep(*this, config_.fixedStep, events_);
        deliver(events_);
        inFixedStep_ = false;
        runStartPoint();
    }
}

void Engine::deliver(const std::vector<PhysicsEvent>& events) {
    for (const auto& ev : events) {
        GameObject* target = ev.recipient.get();
        GameObject* other = ev.other.get();
        if (!target || !other) continue;
        for (size_t i = 0; i < target->components_.size(); ++i) {
            // A destroyed or deactivated recipient gets nothing more this step.
            if (target->destroyMarked_ || !target->activeInHierarchy_) break;
            auto* b = dynamic_cast<Behaviour*>(target->components_[i].get());
            if (!b || !b->created_) continue;
            if (ev.trigger) b->onTriggerEnter(*other);
            else b->onContactEnter(*other);
        }
    }
}

void Engine::compactTickOrder() {
    if (tickOrderStale_) {
        std::erase_if(tickOrder_, [](const TickEntry& e) { return !e.behaviour->live_ || e.behaviour->enableSeq_ != e.seq; });
        tickOrderStale_ = false;
    }
    if (!tickOrderSorted_) {
        // Entries were appended in enable order, so a stable sort on priority keeps that order.
        std::stable_sort(tickOrder_.begin(), tickOrder_.end(), [](const TickEntry& a, const TickEntry& b) {
            return a.behaviour->priority_ < b.behaviour->priority_;
        });
        tickOrderSorted_ = true;
    }
}

void Engine::runTicks(Tick which) {
    compactTickOrder();
    // Membership is fixed when the run begins: entries appended during the run (behaviours made
    // live meanwhile) lie beyond `count`, and an entry whose behaviour stopped being live, or was
    // re-enabled under a new entry, is skipped. Nothing is removed or re-sorted during a run.
    const size_t count = tickOrder_.size();
    for (size_t i = 0; i < count; ++i) {
        const TickEntry e = tickOrder_[i];
        Behaviour* b = e.behaviour;
        if (!b->live_ || !b->started_ || b->enableSeq_ != e.seq) continue;
        switch (which) {
            case Tick::Fixed: b->onFixedTick(); break;
            case Tick::Frame: b->onTick(); break;
            case Tick::Late: b->onLateTick(); break;
            case Tick::Gui: b->onGui(); break;
        }
    }
}

void Engine::runStartPoint() {
    // Drain: behaviours made live by these start hooks start in this same start point.
    while (true) {
        startBatch_.clear();
        std::erase_if(pendingStart_, [this](Behaviour* b) {
            if (b->started_ || b->gameObject().destroyMarked_) {
                b->pendingStart_ = false;
                return true;
            }
            if (!b->live_) return false;  // waits until it is live again
            startBatch_.push_back(b);
            b->pendingStart_ = false;
            return true;
        });
        if (startBatch_.empty()) return;
        std::stable_sort(startBatch_.begin(), startBatch_.end(), [](Behaviour* a, Behaviour* b) {
            return a->priority_ != b->priority_ ? a->priority_ < b->priority_ : a->enableSeq_ < b->enableSeq_;
        });
        auto batch = startBatch_;
        for (Behaviour* b : batch) {
            if (!b->live_ || b->started_ || b->gameObject().destroyMarked_) {
                if (!b->started_ && !b->pendingStart_ && !b->gameObject().destroyMarked_) {
                    b->pendingStart_ = true;
                    pendingStart_.push_back(b);
                }
                continue;
            }
            b->started_ = true;
            b->onStart();
        }
    }
}

void Engine::postAppPause(bool paused) {
    mainThread_.post([this, paused] {
        for (auto* m : modules_) m->appPaused(*this, paused);
        compactTickOrder();
        auto snapshot = tickOrder_;
        for (const auto& e : snapshot)
            if (e.behaviour->live_ && e.behaviour->enableSeq_ == e.seq) e.behaviour->onAppPause(paused);
    });
}

void Engine::postAppFocus(bool focused) {
    mainThread_.post([this, focused] {
        compactTickOrder();
        auto snapshot = tickOrder_;
        for (const auto& e : snapshot)
            if (e.behaviour->live_ && e.behaviour->enableSeq_ == e.seq) e.behaviour->onAppFocus(focused);
    });
}

void Engine::prepareForQuit() {
    for (auto* m : modules_) m->appPaused(*this, true);
}

}  // namespace platform
