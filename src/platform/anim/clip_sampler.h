#pragma once
// Evaluating a clip's keys at a time: linear (or eased) between neighbouring keys, slerp for
// rotations, the first or last value outside the keyed range.

#include <cstddef>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/core/transform.h"

namespace platform {

/// A local pose: what a track writes.
struct LocalPose {
    glm::vec3 position{0.0f};                    ///< metres, in the parent's space
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< relative to the parent
    glm::vec3 scale{1.0f};                       ///< per axis
};

/// The local pose of `transform`.
LocalPose poseOf(const Transform& transform);

/// The value of `keys` at `t` seconds; `keys` must not be empty.
glm::vec3 sampleKeys(const std::vector<Vec3Key>& keys, double t);
glm::quat sampleKeys(const std::vector<QuatKey>& keys, double t);

/// Where one channel was sampled last: the key segment, and for rotations the angle between its
/// two keys, so that a channel played forward finds its segment without a search and works out
/// the slerp's arc cosine and sine once per segment instead of every frame. The values sampled
/// through a cursor are the same, to the bit, as without one.
struct KeyCursor {
    size_t after = 0;   ///< index of the first key later than the last sample
    size_t arcFor = 0;  ///< the `after` the fields below belong to; 0 = none worked out yet
    bool linear = false;         ///< the segment's keys are too close for a slerp: mixed instead
    glm::quat to{1.0f, 0.0f, 0.0f, 0.0f};  ///< the later key, negated when that is the short way
    float angle = 0.0f;          ///< radians between the two keys, 0..pi/2
    float sinAngle = 0.0f;       ///< its sine
};

/// The cursors of a track's three channels.
struct TrackCursor {
    KeyCursor position, rotation, scale;
};

/// As above, resuming the search at `cursor` (any cursor works; one left by a sample at a nearby
/// time of the same keys is fastest) and leaving it at `t`.
glm::vec3 sampleKeys(const std::vector<Vec3Key>& keys, double t, KeyCursor& cursor);
glm::quat sampleKeys(const std::vector<QuatKey>& keys, double t, KeyCursor& cursor);

/// Writes the keyed channels of `track` at `t` seconds to `target`, measured from `base` unless
/// the track is absolute; channels without keys are left as they are. `cursor` belongs to this
/// track and is moved to `t`.
void applyTrack(const AnimationTrack& track, double t, const LocalPose& base, Transform& target,
                TrackCursor& cursor);

/// Where in `clip` an animator stands after `elapsed` seconds in its state: wrapped into
/// 0..length for a looping clip, held at the length otherwise.
double clipTime(const AnimationClip& clip, double elapsed);

}  // namespace platform
