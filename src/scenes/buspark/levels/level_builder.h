#pragma once
// Turns a validated level into scene objects: the ground with its paint, the decks and ramps
// (drivable), the solids (tagged "obstacles"; each stands on the surface under it, a deck's top
// or the ground), the finish bay with its trigger (tagged "finish"), the props with their fields
// set, and the reference route as a DrivingRoute on the level's root.

#include <span>

#include "content/cars/car_catalogue.h"
#include "content/levels/level_data.h"
#include "platform/core/engine.h"

namespace scenes {

/// Creates the objects of `level` as children of `levelRoot` (positions are relative to it; the
/// caller keeps the root inactive until the level is played, and the props start when it is
/// switched on), puts the route on `levelRoot` as a platform::DrivingRoute, and places
/// `spawnPoint` at the spawn pose (on the surface under it, facing the spawn yaw). `level` must come from
/// loadLevel or parseLevel, which refuse levels that would not build. Parked cars take their
/// shapes from `parkedModels` (the garage; without it they are all hatchbacks).
void buildLevel(platform::Engine& engine, const LevelData& level, platform::GameObject& levelRoot,
                platform::GameObject& spawnPoint, std::span<const CarSpec> parkedModels = {});

}  // namespace scenes
