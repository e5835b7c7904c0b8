#pragma once
// The cars of the play scene, in garage order: car n is element n - 1, and the paint swatches
// that cars 1 to 4 take their stored paint from.

#include <vector>

#include "content/cars/car_catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/object_template.h"

namespace scenes {

/// The play scene's paint swatches, the garage's paints in the garage's order, as objects with an
/// image each under one holder that no canvas draws.
std::vector<platform::Handle<platform::GameObject>> buildPaintSwatches(platform::Engine& e);

/// One template per catalogue car, in its order: the car with the driving controller, the level rules (`player`), the celebration figure,
/// its spawn point beside the car and the confetti. Cars 1 to 4 also carry `CarSpecsGamePlay`,
/// which paints the placed copy from `swatches` when it starts.
std::vector<platform::ObjectTemplate> playCars(const std::vector<CarSpec>& catalogue,
                                               const std::vector<platform::Handle<platform::GameObject>>& swatches);

}  // namespace scenes
