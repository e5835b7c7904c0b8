#pragma once
// An object's animation state machine: named states that each play one clip, bool parameters,
// and transitions that switch state when a parameter takes a value. The animation module steps
// every animator once a frame with the frame's game time; game code enables it, plays states
// and sets parameters.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/clip_sampler.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace platform {

class Animator : public Component {
  public:
    /// The `from` of a transition that may leave any state.
    static constexpr std::string_view kAnyState = "";

    /// Off: the animator neither advances nor writes poses; on again, it continues where it was.
    bool enabled = true;

    /// Adds state `name` playing `clip`. The first state added is the default one. An invalid or
    /// missing clip, or a name already used, logs an error and adds nothing (returns false).
    bool addState(const std::string& name, ClipRef clip);
    /// Whether a state of that name was added.
    bool hasState(const std::string& name) const { return indexOf(name) >= 0; }
    /// The state entered at the first update when nothing was played before; unknown: error.
    void setDefaultState(const std::string& name);
    /// From state `from` (or kAnyState) to state `to` when bool `parameter` equals `value`.
    /// Checked in the order added at every update before time advances; the first that holds
    /// is taken, and one that leads into the state already playing does nothing. An unknown
    /// state logs an error and adds nothing.
    void addTransition(const std::string& from, const std::string& to, const std::string& parameter,
                       bool value);

    /// Enters `name` from its beginning now (also when it is already playing); its first update
    /// fires its events at time 0. An unknown name logs an error and changes nothing.
    void play(const std::string& name);
    /// Sets a bool parameter, creating it when new.
    void setBool(const std::string& name, bool value) { parameters_[name] = value; }
    /// A bool parameter's value; false for one never set.
    bool getBool(const std::string& name) const;

    /// The state playing, or "" before the first state is entered.
    const std::string& currentState() const;
    /// Seconds since the current state was entered (held at the clip length once a
    /// non-looping clip has ended).
    double stateTime() const { return time_; }
    /// stateTime / clip length: 0..1 for a non-looping clip (1 for a zero-length one); counts
    /// on past 1 for a looping one, the whole part being the loops done.
    double normalizedTime() const;
    /// Changes each time a state is entered (the module stops an update's events with it).
    uint64_t entryCount() const { return entries_; }

    /// One update by `dt` game seconds (< 0 counts as 0): the default state at the first one,
    /// transitions, time, poses. Returns the names of the events passed, in firing order; the
    /// caller delivers them. Does nothing on a disabled animator. The animation module calls this.
    std::vector<std::string> update(double dt);

  protected:
    void onActiveInHierarchyChanged(bool active) override;

  private:
    struct State {
        std::string name;
        ClipRef clip;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::string parameter;
        bool value;
    };
    struct Binding {
        Handle<GameObject> target;  // empty when the track's path found nothing
        LocalPose base;
        uint64_t written = 0;  // the target transform's version right after our last write
        TrackCursor cursor;    // where the track was sampled last: the next frame resumes there
    };

    int indexOf(const std::string& name) const;
    void enter(int state);
    void bindTracks();
    void takeTransition();
    void applyPose();

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::map<std::string, bool> parameters_;
    int default_ = -1;
    int current_ = -1;
    double time_ = 0.0;
    bool fresh_ = false;  // entered; its time-0 events are still due
    uint64_t entries_ = 0;
    std::vector<Binding> bindings_;       // per track of the current clip
    double posedAt_ = -1.0;               // clip time of the pose last written; < 0: none since entry
    std::map<uint64_t, LocalPose> restPoses_;  // by object id: the pose before this animator moved it
};

}  // namespace platform
