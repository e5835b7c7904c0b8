#pragma once
// The base of every game class. The engine calls the hooks below in the frame order it keeps;
// a class overrides the ones it needs. A behaviour is live when it is enabled, created, its
// object is active in the hierarchy and it is not marked for destruction.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "component.h"
#include "routine.h"

namespace platform {

class GameObject;
struct ScheduledCall;

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    /// Off: no ticks and onDisable, but sequences and scheduled calls go on. On again: onEnable and
    /// a place at the end of the tick order.
    void setEnabled(bool enabled);
    bool isLive() const { return live_; }
    bool started() const { return started_; }
    /// The class name the registry knows, or "" for an unregistered class.
    const std::string& className() const;

    /// Starts `routine` on this behaviour: it runs now until its first wait. Refused (error
    /// line, nothing runs, empty ref) when this object is not active in the hierarchy.
    SequenceRef startSequence(Routine routine);
    /// Cancels one sequence started on this behaviour; it never runs again.
    void stopSequence(const SequenceRef& sequence);
    void stopAllSequences();

    /// Calls `fn` once after `delay` seconds of game time, in a later frame. Independent of
    /// the active and enabled flags; ends with this behaviour or its scene.
    void schedule(const std::string& name, double delay, std::function<void()> fn);
    /// The same, calling the registered operation `name` of this class.
    void schedule(const std::string& name, double delay);
    /// First call after `delay`, then every `interval` (> 0) seconds of game time.
    void scheduleRepeating(const std::string& name, double delay, double interval, std::function<void()> fn);
    void scheduleRepeating(const std::string& name, double delay, double interval);
    /// Cancels every pending call of that name.
    void cancelScheduled(const std::string& name);
    void cancelAllScheduled();
    /// Whether a call of that name is pending.
    bool isScheduled(const std::string& name) const;

protected:
    /// Once, the first time the object is active in the hierarchy (even when disabled).
    virtual void onCreate() {}
    /// Each time the behaviour becomes live (first right after onCreate).
    virtual void onEnable() {}
    /// Each time a live behaviour stops being live (also on destroy and unload).
    virtual void onDisable() {}
    /// Once, at the first start point after it became live; before its first tick.
    virtual void onStart() {}
    /// Every fixed physics step (read Time::deltaTime() for the step).
    virtual void onFixedTick() {}
    /// Every frame.
    virtual void onTick() {}
    /// Every frame after all frame ticks and animation.
    virtual void onLateTick() {}
    /// A contact began; `other` is the other side's body object (or collider object).
    virtual void onContactEnter(GameObject& /*other*/) {}
    /// A trigger volume overlap began; `other` is the other collider's own object.
    virtual void onTriggerEnter(GameObject& /*other*/) {}
    /// The immediate-mode interface pass, once per frame before rendering.
    virtual void onGui() {}
    /// The app went to the background (true) or came back (false).
    virtual void onAppPause(bool /*paused*/) {}
    /// The app window lost (false) or gained (true) focus.
    virtual void onAppFocus(bool /*focused*/) {}
    /// When destruction completes, for behaviours that had onCreate.
    virtual void onDestroy() {}

private:
    friend class Engine;
    friend class Scheduler;
    void addScheduled(std::shared_ptr<ScheduledCall> call);

    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    bool pendingStart_ = false;
    int priority_ = 0;
    uint64_t enableSeq_ = 0;
    mutable const std::string* className_ = nullptr;
    std::vector<std::shared_ptr<Sequence>> sequences_;
    std::vector<std::shared_ptr<ScheduledCall>> scheduled_;
};

}  // namespace platform
