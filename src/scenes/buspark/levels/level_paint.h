#pragma once
// The paint on a level's ground, merged into one mesh: a border line, the finish bay's outline
// and stop bar, a bay under every parked car, arrows along the route's forward legs, and
// hatching over the raise zones.

#include "content/levels/level_data.h"
#include "platform/core/game_object.h"
#include "scenes/buspark/levels/level_look.h"

namespace scenes {

/// Adds the "Markings" child of `root` in the colours of `look`.
void paintLevel(const LevelData& level, platform::GameObject& root, const LevelPalette& look);

}  // namespace scenes
