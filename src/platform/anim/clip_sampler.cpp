#include "clip_sampler.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The segment around `t` and the eased fraction through it; `next` == `prev` outside the keys.
template <class Key>
struct Segment {
    const Key* prev;
    const Key* next;
    float fraction;
};

template <class Key>
Segment<Key> segmentAt(const std::vector<Key>& keys, double t) {
    auto after =
        std::upper_bound(keys.begin(), keys.end(), t, [](double v, const Key& k) { return v < k.time; });
    if (after == keys.begin()) return {&keys.front(), &keys.front(), 0.0f};
    if (after == keys.end()) return {&keys.back(), &keys.back(), 0.0f};
    const Key& a = *(after - 1);
    const Key& b = *after;
    double u = (t - a.time) / (b.time - a.time);  // b.time > a.time: upper_bound skipped equal times
    if (a.ease == Ease::InOut) u = u * u * (3.0 - 2.0 * u);
    return {&a, &b, static_cast<float>(u)};
}

}  // namespace

LocalPose poseOf(const Transform& transform) {
    return {transform.localPosition(), transform.localRotation(), transform.localScale()};
}

glm::vec3 sampleKeys(const std::vector<Vec3Key>& keys, double t) {
    auto s = segmentAt(keys, t);
    return glm::mix(s.prev->value, s.next->value, s.fraction);
}

glm::quat sampleKeys(const std::vector<QuatKey>& keys, double t) {
    auto s = segmentAt(keys, t);
    return glm::normalize(glm::slerp(s.prev->value, s.next->value, s.fraction));
}

void applyTrack(const AnimationTrack& track, double t, const LocalPose& base, Transform& target) {
    const bool offset = track.base != TrackBase::Absolute;
    if (!track.position.empty()) {
        glm::vec3 v = sampleKeys(track.position, t);
        target.setLocalPosition(offset ? base.position + v : v);
    }
    if (!track.rotation.empty()) {
        glm::quat q = sampleKeys(track.rotation, t);
        target.setLocalRotation(offset ? base.rotation * q : q);
    }
    if (!track.scale.empty()) {
        glm::vec3 s = sampleKeys(track.scale, t);
        target.setLocalScale(offset ? base.scale * s : s);
    }
}

double clipTime(const AnimationClip& clip, double elapsed) {
    if (!clip.loop) return std::min(elapsed, clip.length);
    return std::fmod(elapsed, clip.length);
}

}  // namespace platform
