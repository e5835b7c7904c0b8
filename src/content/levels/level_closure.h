#pragma once
// Whether a car can leave a level: the ground the car can reach from its start, along its route
// and in its bay, must be closed all round (by the level's rim, walls, buildings or parked cars),
// or a player reversing the wrong way drives off the edge of the world.

#include <string>
#include <vector>

#include "content/levels/level_data.h"

namespace scenes {

/// Gaps narrower than this (metres) hold a car in: less than the narrowest car of the garage.
inline constexpr float kClosureGap = 1.4f;

/// Appends one "<file>:<line>: <what>" to `problems` when the ground reached from the spawn, a
/// route point or the finish bay is open to the outside (through gaps of `kClosureGap` or
/// more); nothing when it is closed. Cones, barriers and other light or moving props close
/// nothing.
void checkClosure(const LevelData& level, std::vector<std::string>& problems);

}  // namespace scenes
