#pragma once
// The on-screen driving controls every drivable scene uses: steering arrows or a steering wheel
// on the left, gas and brake pedals on the right (for both kinds; mirrored for a left-handed
// player, see accessibility.h), and the speed-and-selector dashboard at the bottom centre.

#include "platform/core/game_object.h"
#include "platform/vehicle/mobile_controls.h"

namespace scenes {

/// What buildDrivingControls made.
struct DrivingControls {
    platform::MobileControls* controls = nullptr;  ///< on the canvas object
    platform::GameObject* dashboard = nullptr;     ///< the dashboard card, for CarController::dashboard
};

/// Builds the controls and the dashboard into `canvas` (an object with a Canvas) and puts the
/// MobileControls behaviour on it.
DrivingControls buildDrivingControls(platform::GameObject& canvas);

}  // namespace scenes
