#pragma once
// A pedestrian's walk: back and forth along a straight path, turning round at its ends. The clip
// moves the animator's own object (the pedestrian, with its collider) along the path and poses
// the figure below it ("Figure" with the parts of dance_clips.h) so that the foot on the ground
// stays where it was put down: the stride is fitted to the pace, and each leg of the path takes
// a whole number of strides, so the figure reaches an end with its feet together and pivots.

#include "platform/anim/animation_clip.h"

namespace content {

/// How one pedestrian walks.
struct StrollPlan {
    float length = 6.0f;      ///< metres between the path's ends (centred on where it stands), > 0
    float yaw = 0.0f;         ///< the path's heading in the parent's space, degrees (0 = +z)
    float speed = 1.3f;       ///< walking pace, metres a second, > 0
    float hipHeight = 0.92f;  ///< metres from the ground to the hip joints: the legs' length
    float phase = 0.0f;       ///< where in its round trip the figure starts, 0..1 of the round
};

/// The seconds of one stride (two steps) the walk aims at; each leg of a path rounds to whole ones.
inline constexpr double kStrideSeconds = 1.05;
/// Seconds a pedestrian takes to turn round at an end of its path.
inline constexpr double kTurnSeconds = 0.8;

/// "Stroll": looping, one round trip of `plan` (there, turn, back, turn), measured from the
/// object's rest pose; the object must stand at the path's centre facing `plan.yaw`. Out-of-range
/// values are clamped (length 0.5..100 m, speed 0.3..3 m/s, hip height 0.3..2 m).
platform::ClipRef strollClip(StrollPlan plan);

}  // namespace content
