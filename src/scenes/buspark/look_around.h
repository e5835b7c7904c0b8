#pragma once
// The look-around view of a level: a second camera that carries the drag orbit round the car,
// and a HUD button that puts the screen on it and back. The follow camera keeps following all
// the while, so the chase view returns exactly as it would have been.

#include "platform/core/game_object.h"

namespace scenes::buspark {

/// Adds the orbit camera beside `followCamera` (the scene's main camera) and the LOOK button to
/// `hud`. Drags that turn `steeringWheel` (may be null) never swing the orbit.
void buildLookAround(platform::GameObject& hud, platform::GameObject& followCamera, platform::GameObject* steeringWheel);

}  // namespace scenes::buspark
