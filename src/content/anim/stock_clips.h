#pragma once
// Ready-made clips for the level props: a lift that rises from where it stands, a gate that
// swings open about its hinge, and a still clip for states that only hold a pose (a closed
// gate waiting for its car).

#include <string>

#include "platform/anim/animation_clip.h"

namespace content {

/// "Lift": the animator's own object rises `height` metres (up its parent's y axis) from the
/// pose it has when the state is entered, easing in and out over `seconds`, then stays there.
platform::ClipRef liftClip(float height = 3.0f, double seconds = 4.0);

/// "GateOpen": the object at `hingePath` ("" = the animator's own object; its origin is the
/// hinge) turns `degrees` about its own up axis from where it stands, easing in and out over
/// `seconds`, then stays open. Positive degrees turn from +z towards +x; |degrees| < 180.
platform::ClipRef gateClip(float degrees = 90.0f, double seconds = 1.2, const std::string& hingePath = "");

/// A clip that moves nothing: a state that keeps every pose as it is.
platform::ClipRef stillClip(const std::string& name);

}  // namespace content
