#include "clip_sampler.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// The segment around `t` and the eased fraction through it; `next` == `prev` outside the keys.
template <class Key>
struct Segment {
    const Key* prev;
    const Key* next;
    float fraction;
};

// Index of the first key later than `t` (keys.size() when none is), tried at the cursor's
// segment and the one after it before searching.
template <class Key>
size_t firstAfter(const std::vector<Key>& keys, double t, size_t hint) {
    for (size_t i = hint; i < hint + 2 && i < keys.size(); ++i)
        if (i > 0 && keys[i - 1].time <= t && t < keys[i].time) return i;
    auto after =
        std::upper_bound(keys.begin(), keys.end(), t, [](double v, const Key& k) { return v < k.time; });
    return size_t(after - keys.begin());
}

template <class Key>
Segment<Key> segmentAt(const std::vector<Key>& keys, double t, KeyCursor& cursor) {
    const size_t after = cursor.after = firstAfter(keys, t, cursor.after);
    if (after == 0) return {&keys.front(), &keys.front(), 0.0f};
    if (after == keys.size()) return {&keys.back(), &keys.back(), 0.0f};
    const Key& a = keys[after - 1];
    const Key& b = keys[after];
    double u = (t - a.time) / (b.time - a.time);  // b.time > a.time: the search skipped equal times
    if (a.ease == Ease::InOut) u = u * u * (3.0 - 2.0 * u);
    return {&a, &b, static_cast<float>(u)};
}

// The part of a slerp from `x` to `y` that does not depend on the fraction, worked out as
// glm::slerp does so that the result is the same to the bit.
void measureArc(const glm::quat& x, const glm::quat& y, KeyCursor& c) {
    c.to = y;
    float cosTheta = glm::dot(x, y);
    if (cosTheta < 0.0f) {  // the short way round
        c.to = -y;
        cosTheta = -cosTheta;
    }
    c.linear = cosTheta > 1.0f - std::numeric_limits<float>::epsilon();  // no usable sine to divide by
    c.angle = c.linear ? 0.0f : std::acos(cosTheta);
    c.sinAngle = std::sin(c.angle);
}

glm::quat slerp(const glm::quat& x, const KeyCursor& c, float a) {
    const glm::quat& z = c.to;
    if (c.linear) return {glm::mix(x.w, z.w, a), glm::mix(x.x, z.x, a), glm::mix(x.y, z.y, a), glm::mix(x.z, z.z, a)};
    return (std::sin((1.0f - a) * c.angle) * x + std::sin(a * c.angle) * z) / c.sinAngle;
}

}  // namespace

LocalPose poseOf(const Transform& transform) {
    return {transform.localPosition(), transform.localRotation(), transform.localScale()};
}

glm::vec3 sampleKeys(const std::vector<Vec3Key>& keys, double t, KeyCursor& cursor) {
    auto s = segmentAt(keys, t, cursor);
    return glm::mix(s.prev->value, s.next->value, s.fraction);
}

glm::quat sampleKeys(const std::vector<QuatKey>& keys, double t, KeyCursor& cursor) {
    auto s = segmentAt(keys, t, cursor);
    if (cursor.arcFor != cursor.after || cursor.after == 0) {
        measureArc(s.prev->value, s.next->value, cursor);
        cursor.arcFor = cursor.after;
    }
    return glm::normalize(slerp(s.prev->value, cursor, s.fraction));
}

glm::vec3 sampleKeys(const std::vector<Vec3Key>& keys, double t) {
    KeyCursor cursor;
    return sampleKeys(keys, t, cursor);
}

glm::quat sampleKeys(const std::vector<QuatKey>& keys, double t) {
    KeyCursor cursor;
    return sampleKeys(keys, t, cursor);
}

void applyTrack(const AnimationTrack& track, double t, const LocalPose& base, Transform& target,
                TrackCursor& cursor) {
    const bool offset = track.base != TrackBase::Absolute;
    if (!track.position.empty()) {
        glm::vec3 v = sampleKeys(track.position, t, cursor.position);
        target.setLocalPosition(offset ? base.position + v : v);
    }
    if (!track.rotation.empty()) {
        glm::quat q = sampleKeys(track.rotation, t, cursor.rotation);
        target.setLocalRotation(offset ? base.rotation * q : q);
    }
    if (!track.scale.empty()) {
        glm::vec3 s = sampleKeys(track.scale, t, cursor.scale);
        target.setLocalScale(offset ? base.scale * s : s);
    }
}

double clipTime(const AnimationClip& clip, double elapsed) {
    if (!clip.loop) return std::min(elapsed, clip.length);
    return std::fmod(elapsed, clip.length);
}

}  // namespace platform
