#pragma once
// The cars of the play scene, in garage order: car n is element n - 1.

#include <vector>

#include "content/cars/car_catalogue.h"
#include "platform/core/object_template.h"

namespace scenes {

/// One template per catalogue car, in its order: the car with the driving controller, the level rules (`player`), the celebration figure,
/// its spawn point beside the car and the confetti.
std::vector<platform::ObjectTemplate> playCars(const std::vector<CarSpec>& catalogue);

}  // namespace scenes
