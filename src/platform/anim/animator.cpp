/*
 * Plays one clip at a time from a list of named states and switches between them on boolean
 * parameters. Each update enters the default state if none is playing, takes at most one
 * transition, advances the time, writes the poses and returns the names of the events passed. It
 * does not call those events itself; AnimationModule does so after update returns. Entering a
 * state, by whatever route, goes through enter, which restarts the time and binds the clip's
 * tracks to objects afresh.
 */
#include "animator.h"

#include "platform/anim/animation_module.h"

#include "platform/anim/clip_events.h"
#include "platform/core/engine.h"

namespace platform {

namespace {

// The object at `path` below `root` ("" = root), or nullptr when a name is missing.
GameObject* resolve(GameObject& root, const std::string& path) {
    GameObject* at = &root;
    size_t begin = 0;
    // For "Door/Hinge" the first pass takes characters 0 to 3 and moves begin to 5; the second
    // finds no slash, takes "Hinge" and moves begin to 11, past the end. An empty path skips the
    // loop and yields the root.
    while (at && begin < path.size()) {
        size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        at = at->findChild(path.substr(begin, end - begin));
        begin = end + 1;
    }
    return at;
}

}  // namespace

bool Animator::addState(const std::string& name, ClipRef clip) {
    Log& log = engine().log();
    const std::string where = "animator on '" + gameObject().name() + "': ";
    if (!clip) {
        log.error(where + "state '" + name + "' has no clip");
        return false;
    }
    if (hasState(name)) {
        log.error(where + "state '" + name + "' already exists");
        return false;
    }
    // Checked once here, so the playing code can use a state's clip without testing it again.
    if (std::string err = validateClip(*clip); !err.empty()) {
        log.error(where + "state '" + name + "' rejected: " + err);
        return false;
    }
    states_.push_back({name, std::move(clip)});
    // The first accepted state becomes the default until setDefaultState names another.
    if (default_ < 0) default_ = 0;
    return true;
}

void Animator::setDefaultState(const std::string& name) {
    int i = indexOf(name);
    if (i < 0) {
        engine().log().error("animator on '" + gameObject().name() + "': no state '" + name +
                             "' to make default");
        return;
    }
    // Read by update only while no state is playing, so a change after that does not switch the
    // current state.
    default_ = i;
}

void Animator::addTransition(const std::string& from, const std::string& to, const std::string& parameter,
                             bool value) {
    // indexOf also gives -1 for an unknown name, the value that stands for any state, so the check
    // below compares the name as well. Both states must have been added before the transition.
    int f = from == kAnyState ? -1 : indexOf(from);
    int t = indexOf(to);
    if ((f < 0 && from != kAnyState) || t < 0) {
        engine().log().error("animator on '" + gameObject().name() + "': transition " + from + " -> " + to +
                             " names an unknown state");
        return;
    }
    transitions_.push_back({f, t, parameter, value});
}

void Animator::play(const std::string& name) {
    int i = indexOf(name);
    if (i < 0) {
        engine().log().error("animator on '" + gameObject().name() + "': no state '" + name + "' to play");
        return;
    }
    // Playing the current state again restarts it from time 0.
    enter(i);
}

// A parameter that was never set reads as false, so a transition waiting for false can fire on it.
bool Animator::getBool(const std::string& name) const {
    auto it = parameters_.find(name);
    return it != parameters_.end() && it->second;
}

const std::string& Animator::currentState() const {
    static const std::string kNone;
    return current_ < 0 ? kNone : states_[current_].name;
}

// Can exceed 1 for a looping clip, whose time_ is not wrapped: 5 s into a 2 s loop gives 2.5. A
// clip of length 0 counts as finished.
double Animator::normalizedTime() const {
    if (current_ < 0) return 0.0;
    double length = states_[current_].clip->length;
    return length > 0.0 ? time_ / length : 1.0;
}

std::vector<std::string> Animator::update(double dt) {
    if (!enabled) return {};
    if (current_ < 0) {
        if (default_ < 0) return {};  // no states: nothing to play
        enter(default_);
    }
    // Comes before the time step, so a newly entered state already advances by this frame's dt and
    // its pose shows in the same frame.
    takeTransition();

    const AnimationClip& clip = *states_[current_].clip;
    const double from = time_;
    const bool fromStart = fresh_;
    fresh_ = false;
    // With a 2 s clip at 1.9 s and a dt of 0.25, a looping clip goes to 2.15 and any other stops
    // at 2.0. A dt of 0 leaves the time alone.
    if (dt > 0.0) time_ = clip.loop ? time_ + dt : std::min(time_ + dt, clip.length);
    applyPose();

    // Names are copied out because an operation called for one of them may put the animator in
    // another state.
    std::vector<std::string> names;
    for (size_t i : eventsPassed(clip, from, time_, fromStart)) names.push_back(clip.events[i].name);
    return names;
}

int Animator::indexOf(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return int(i);
    return -1;
}

void Animator::enter(int state) {
    current_ = state;
    time_ = 0.0;
    fresh_ = true;
    // Rises on a restart of the same state too, so an unchanged count means no state was entered
    // in between.
    ++entries_;
    // Lies outside any clip's 0..length, so the first applyPose after entry does not mistake the
    // target for already posed.
    posedAt_ = -1.0;
    bindTracks();
}

void Animator::bindTracks() {
    const AnimationClip& clip = *states_[current_].clip;
    // One binding per track, at the same index, which applyPose relies on. A track without a
    // target keeps an empty binding and is skipped there.
    bindings_.assign(clip.tracks.size(), {});
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const AnimationTrack& track = clip.tracks[i];
        GameObject* target = resolve(gameObject(), track.path);
        if (!target) {
            engine().log().error("animator on '" + gameObject().name() + "': clip '" + clip.name +
                                 "' animates '" + track.path + "', which does not exist");
            continue;
        }
        // Poses are read before this clip writes anything. If a gate rose from 0 to 1 m earlier,
        // re-entry gives a StateEntry track base 1, while a Rest track keeps base 0, because
        // try_emplace leaves the first stored pose in place.
        LocalPose now = poseOf(target->transform());
        // The first time this animator touches an object is where its rest pose is taken.
        LocalPose rest = restPoses_.try_emplace(target->id(), now).first->second;
        bindings_[i] = {Handle<GameObject>(target), track.base == TrackBase::Rest ? rest : now, 0, {}};
    }
}

void Animator::takeTransition() {
    for (const Transition& t : transitions_) {
        if (t.from >= 0 && t.from != current_) continue;
        if (getBool(t.parameter) != t.value) continue;
        // A match with the current state does not restart it, but still ends the search.
        // Transitions added earlier therefore win, and one that keeps matching its own target
        // state holds back those added after it.
        if (t.to != current_) enter(t.to);
        return;
    }
}

void Animator::applyPose() {
    const AnimationClip& clip = *states_[current_].clip;
    const double t = clipTime(clip, time_);
    // A track's pose is a function of the clip time and its base alone. At the time of the last
    // write (an ended clip, a frozen frame) a target nobody touched since already holds it, so
    // only targets moved by others are written again.
    const bool samePose = t == posedAt_;
    for (size_t i = 0; i < bindings_.size(); ++i) {
        Binding& b = bindings_[i];
        GameObject* target = b.target.get();
        if (!target || (samePose && target->transform().version() == b.written)) continue;
        applyTrack(clip.tracks[i], t, b.base, target->transform(), b.cursor);
        // Read after the write, so the animator's own change is not taken for someone else's on
        // the next pass.
        b.written = target->transform().version();
    }
    posedAt_ = t;
}

void Animator::onActiveInHierarchyChanged(bool active) {
    if (!active) return;  // the module drops animators that left the active hierarchy
    // Without an AnimationModule service the animator is not registered, and the module will not
    // update it.
    if (AnimationModule* m = engine().service<AnimationModule>()) m->add(*this);
}

}  // namespace platform
