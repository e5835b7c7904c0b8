#pragma once
// The drivable surface of a level: the ground at height 0, the decks at their tops and the
// ramps sloping up between them. The builder stands everything on it; the validator checks
// that nothing straddles a step in it.

#include <glm/glm.hpp>

#include "content/levels/level_data.h"
#include "content/levels/level_footprints.h"

namespace scenes {

/// The steepest a ramp may rise, degrees: a car climbs it without its body touching the slope.
inline constexpr float kSteepestRampDegrees = 15.0f;

/// The ground footprint of a deck (axis-aligned).
Footprint deckFootprint(const Deck& deck);
/// The ground footprint of a ramp (width across, length along its heading).
Footprint rampFootprint(const Ramp& ramp);
/// How steeply `ramp` rises, degrees (0..90).
float rampSlopeDegrees(const Ramp& ramp);

/// Whether ground point `p` lies in `f`, its edges widened by `tolerance` metres.
bool contains(const Footprint& f, glm::vec2 p, float tolerance = 0.001f);
/// Whether `inner` lies wholly inside `outer`, allowing `tolerance` metres over the edge.
bool within(const Footprint& inner, const Footprint& outer, float tolerance = 0.01f);

/// Height of the surface at ground point `at`, metres: the top of the highest deck or ramp
/// over it, else 0 (the ground).
float surfaceHeight(const LevelData& level, glm::vec2 at);

}  // namespace scenes
