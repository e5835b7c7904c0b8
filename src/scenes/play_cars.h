#pragma once
// The cars of the play scene, in garage order: car n is element n - 1.

#include <vector>

#include "platform/core/object_template.h"

namespace scenes {

/// Car templates with the driving controller, the level rules (`player`), the celebration figure,
/// its spawn point beside the car and the confetti.
std::vector<platform::ObjectTemplate> playCars();

}  // namespace scenes
