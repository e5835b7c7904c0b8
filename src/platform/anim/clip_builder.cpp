/*
 * Assembles an AnimationClip through chained calls that edit one private clip. A channel call
 * finds or creates the track of its path, replaces that channel's keys and remembers track and
 * channel, which the relative and easing calls then modify; those must therefore follow the
 * channel call they are meant for. Key and event times feed a running maximum that stands in for a
 * length never set. The result is a sorted copy, so the builder can be extended and built again
 * without altering clips already handed out.
 */
#include "clip_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"

namespace platform {

namespace {

// Keys in time order; a NaN time is left for validation to report (it has no order).
template <class Key>
void sortKeys(std::vector<Key>& keys) {
    // One non-finite time leaves the whole channel in the order written, since sorting with a NaN
    // breaks the ordering std::stable_sort requires.
    if (!std::all_of(keys.begin(), keys.end(), [](const Key& k) { return std::isfinite(k.time); })) return;
    // Stable, so keys sharing a time keep the order written; the sampler uses the last of them
    // from that time on.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

template <class Key>
void easeAll(std::vector<Key>& keys) {
    // The sampler reads the ease of a segment's earlier key, so the last key's ease has no effect.
    for (Key& k : keys) k.ease = Ease::InOut;
}

}  // namespace

ClipBuilder& ClipBuilder::length(double seconds) {
    clip_.length = seconds;
    lengthSet_ = true;
    return *this;
}

ClipBuilder& ClipBuilder::loop(bool on) {
    clip_.loop = on;
    return *this;
}

ClipBuilder& ClipBuilder::position(const std::string& path, std::vector<Vec3Key> keys) {
    // Times are read before the keys are moved into the track.
    for (auto& k : keys) touch(k.time);
    track(path).position = std::move(keys);
    lastChannel_ = Channel::Position;
    return *this;
}

ClipBuilder& ClipBuilder::rotation(const std::string& path, const std::vector<EulerKey>& keys) {
    std::vector<QuatKey> quats;
    // Interpolation runs between quaternions along the shorter arc: keys at 0 and 270 degrees
    // about one axis turn 90 degrees backwards.
    for (auto& k : keys) quats.push_back({k.time, Transform::fromEuler(k.degrees), k.ease});
    return rotationQuat(path, std::move(quats));
}

ClipBuilder& ClipBuilder::rotationQuat(const std::string& path, std::vector<QuatKey> keys) {
    for (auto& k : keys) touch(k.time);
    track(path).rotation = std::move(keys);
    lastChannel_ = Channel::Rotation;
    return *this;
}

ClipBuilder& ClipBuilder::scale(const std::string& path, std::vector<Vec3Key> keys) {
    for (auto& k : keys) touch(k.time);
    track(path).scale = std::move(keys);
    lastChannel_ = Channel::Scale;
    return *this;
}

ClipBuilder& ClipBuilder::relative() {
    // Does nothing before the first channel call, when no track exists yet.
    if (lastTrack_ >= 0) clip_.tracks[lastTrack_].base = TrackBase::StateEntry;
    return *this;
}

ClipBuilder& ClipBuilder::relativeToRest() {
    if (lastTrack_ >= 0) clip_.tracks[lastTrack_].base = TrackBase::Rest;
    return *this;
}

ClipBuilder& ClipBuilder::easeInOut() {
    if (lastTrack_ < 0) return *this;
    AnimationTrack& t = clip_.tracks[lastTrack_];
    switch (lastChannel_) {
        case Channel::Position:
            easeAll(t.position);
            break;
        case Channel::Rotation:
            easeAll(t.rotation);
            break;
        case Channel::Scale:
            easeAll(t.scale);
            break;
        case Channel::None:
            break;
    }
    return *this;
}

ClipBuilder& ClipBuilder::event(double seconds, std::string name) {
    // Events count towards the default length: keys ending at 2 s and an event at 3 s give 3 s.
    touch(seconds);
    clip_.events.push_back({seconds, std::move(name)});
    return *this;
}

ClipRef ClipBuilder::build() const {
    auto clip = std::make_shared<AnimationClip>(clip_);
    if (!lengthSet_) clip->length = latest_;
    for (AnimationTrack& t : clip->tracks) {
        sortKeys(t.position);
        sortKeys(t.rotation);
        sortKeys(t.scale);
    }
    return clip;
}

AnimationTrack& ClipBuilder::track(const std::string& path) {
    for (size_t i = 0; i < clip_.tracks.size(); ++i)
        if (clip_.tracks[i].path == path) {
            lastTrack_ = int(i);
            return clip_.tracks[i];
        }
    clip_.tracks.push_back({});
    clip_.tracks.back().path = path;
    // Kept as an index because a later push_back may move the tracks.
    lastTrack_ = int(clip_.tracks.size()) - 1;
    return clip_.tracks.back();
}

}  // namespace platform
