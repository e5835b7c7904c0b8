#pragma once
// The upper floors of a level: concrete decks on pillars with painted edges, and ramps up to
// them with kerbs along their sides and stripes across. Decks and ramps are drivable (tagged
// "ground", not obstacles); the pillars are obstacles. Where a lift serves a deck, a wall closes
// the space under the deck's edge, so a car waiting on the lift noses against it until the lift
// is up rather than rolling in under the floor.

#include "content/levels/level_data.h"
#include "platform/core/game_object.h"
#include "scenes/buspark/levels/level_look.h"

namespace scenes {

/// Slab thickness of a deck, metres (its top is the deck's height).
inline constexpr float kDeckSlab = 0.35f;

/// Adds the decks and ramps of `level` under `root` in the colours of `look`.
void buildDecks(const LevelData& level, platform::GameObject& root, const LevelPalette& look);

}  // namespace scenes
