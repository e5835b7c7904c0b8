#pragma once
// The parked cars of a level: still obstacles the size of the level's parked-car footprint, each
// drawn as one of the garage's ordinary cars (no taxis, patrols or ambulances, nothing too long
// for a bay) in the paint its line names, chosen by where it stands so a row mixes its models.

#include <span>

#include "content/cars/car_catalogue.h"
#include "content/levels/level_data.h"
#include "platform/core/game_object.h"

namespace scenes {

/// The garage's cars a parked car may be drawn as, in garage order: every car without a roof
/// sign or beacon bar no longer than 5 m.
std::vector<const CarSpec*> parkedCarModels(std::span<const CarSpec> garage);

/// Adds the parked cars of `level` under `root`, drawn from parkedCarModels(`garage`) (all
/// hatchbacks when it is empty), each model scaled down to fit the footprint where it is bigger.
void buildParkedCars(const LevelData& level, platform::GameObject& root, std::span<const CarSpec> garage);

}  // namespace scenes
