#pragma once
// Keyframed transform clips: what a lift, a gate or a dancing figure does over time. A clip is
// plain data, shared read-only between every animator that plays it; the animator binds its
// tracks to objects and samples them (clip_sampler.h), and calls its events by name.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

/// How a segment moves from its key to the next one.
enum class Ease {
    Linear,  ///< constant speed
    InOut,   ///< starts and ends at rest (smoothstep of the segment fraction)
};

/// A position or scale key: `time` in seconds from the clip start, `ease` shapes the segment
/// that starts at this key (unused on the last key).
struct Vec3Key {
    double time = 0.0;
    glm::vec3 value{0.0f};
    Ease ease = Ease::Linear;
};

/// A rotation key (rotations are interpolated the short way round, so keys of a full turn
/// must be less than 180 degrees apart).
struct QuatKey {
    double time = 0.0;
    glm::quat value{1.0f, 0.0f, 0.0f, 0.0f};
    Ease ease = Ease::Linear;
};

/// What a track's values are measured from.
enum class TrackBase {
    Absolute,    ///< the values are the target's local pose
    StateEntry,  ///< offsets from the pose the target had when the state was entered
    Rest,        ///< offsets from the pose the target had when this animator first moved it
};

/// The keys for one object. Each channel is optional (empty = the channel is left alone).
/// Offsets: position is added in the parent's space, rotation is applied after the base
/// rotation (about the target's own axes), scale multiplies per axis.
struct AnimationTrack {
    /// The target below the animator's object: "" = the object itself, "Door/Hinge" = the child
    /// "Hinge" of its child "Door" (names, first match at each level).
    std::string path;
    TrackBase base = TrackBase::Absolute;
    std::vector<Vec3Key> position;  ///< local position in metres (or offset)
    std::vector<QuatKey> rotation;  ///< local rotation (or offset)
    std::vector<Vec3Key> scale;     ///< local scale (or factor)
};

/// A named call at a time in the clip: every behaviour of the animator's object whose class
/// registers an operation of that name (without argument) gets it, once per pass.
struct AnimationEvent {
    double time = 0.0;  ///< seconds from the clip start, 0..length
    std::string name;
};

struct AnimationClip {
    std::string name;
    double length = 0.0;  ///< seconds, >= 0; a looping clip needs > 0
    bool loop = false;    ///< false: holds the last pose at the end
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
};

using ClipRef = std::shared_ptr<const AnimationClip>;

/// What is wrong with `clip` as a whole sentence naming the clip, or "" when it can be played:
/// finite non-negative length (positive when looping), key times finite, within 0..length and
/// in order, events within 0..length and named.
std::string validateClip(const AnimationClip& clip);

}  // namespace platform
