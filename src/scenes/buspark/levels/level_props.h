#pragma once
// The moving and reacting parts of a level (lifts, gates, doors, pushed crates, pedestrians,
// traffic lights, colour markers, raise zones), each with its prop behaviour and fields set.

#include "content/levels/level_data.h"
#include "platform/core/game_object.h"
#include "scenes/buspark/levels/level_look.h"

namespace scenes {

/// Adds every prop of `level` under `root` in the colours of `look`.
void buildLevelProps(const LevelData& level, platform::GameObject& root, const LevelPalette& look);

}  // namespace scenes
