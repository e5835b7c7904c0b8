#pragma once
// The solid obstacles of a level, all tagged "obstacles" with box colliders, each standing on the
// surface under it (a deck's top or the ground): cones and striped barriers, light bodies a car
// knocks over, and the fixed walls, parked cars and buildings.

#include "content/levels/level_data.h"
#include "platform/core/game_object.h"
#include "scenes/buspark/levels/level_look.h"

namespace scenes {

/// The tag of everything the car must not touch.
inline const std::string kObstaclesTag = "obstacles";

/// Adds the solid obstacles of `level` under `root` in the colours of `look`.
void buildSolids(const LevelData& level, platform::GameObject& root, const LevelPalette& look);

/// A child of `parent` tagged "obstacles" with a box collider of `size` whose bottom is at the
/// child's origin.
platform::GameObject& obstacle(platform::GameObject& parent, const std::string& name, glm::vec3 size);

}  // namespace scenes
