#pragma once
// The closed edge of a level's ground: in town a stone kerb with a steel railing, on the modern
// quay a concrete parapet. It is an obstacle like a wall, so driving into it is a counted contact,
// and its colliders reach well beyond what shows so that no speed carries a car through.

#include "content/levels/level_data.h"
#include "platform/core/game_object.h"
#include "scenes/buspark/levels/level_look.h"

namespace scenes {

/// Height of the rim's colliders, metres: above any car's bonnet.
inline constexpr float kRimHeight = 1.2f;
/// Depth of the rim's colliders outward from the ground's edge, metres.
inline constexpr float kRimDepth = 2.0f;

/// Adds the rim round `level`'s ground under `root`: a low kerb for show when the level leaves
/// its edge open, the closed rim when it has an edge line.
void buildRim(const LevelData& level, platform::GameObject& root, const LevelPalette& look);

}  // namespace scenes
