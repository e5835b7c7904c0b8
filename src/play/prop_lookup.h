#pragma once
// What the level props look for in the scene: the tags that mark the player's car and the other
// bodies allowed to start a lift, an object's root, and an animator on an object or above it.

#include <string>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"

namespace play {

/// The tag of the player's car (its root object and the collider that enters volumes).
inline const std::string kPlayerTag = "Player";
/// The tag of bodies other than the car that may start a lift.
inline const std::string kForLiftTag = "ForLift";

/// The topmost ancestor of `object` (itself when it is a root).
platform::GameObject& rootOf(platform::GameObject& object);

/// The first animator on `object`, else on its nearest ancestor that has one; nullptr if none.
platform::Animator* animatorInSelfOrAncestors(platform::GameObject& object);

/// Writes the error line "<class> on '<object>': <problem>" for a prop whose scene data is
/// incomplete; the prop then skips what needs the missing part.
void reportDataError(const char* className, const platform::GameObject& object, const char* problem);

}  // namespace play
