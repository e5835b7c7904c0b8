#pragma once
// Evaluating a clip's keys at a time: linear (or eased) between neighbouring keys, slerp for
// rotations, the first or last value outside the keyed range.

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

/// Writes the keyed channels of `track` at `t` seconds to `target`, measured from `base` unless
/// the track is absolute; channels without keys are left as they are.
void applyTrack(const AnimationTrack& track, double t, const LocalPose& base, Transform& target);

/// Where in `clip` an animator stands after `elapsed` seconds in its state: wrapped into
/// 0..length for a looping clip, held at the length otherwise.
double clipTime(const AnimationClip& clip, double elapsed);

}  // namespace platform
