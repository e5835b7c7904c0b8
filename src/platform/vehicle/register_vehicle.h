#pragma once
// The vehicle folder's behaviours in the class registry: the car's controller, the on-screen
// controls, the steering wheel and the dashboard.

namespace platform {

/// Registers the vehicle behaviours under their class names (priority 0, nothing exposed). The
/// app calls it once at start-up; calling it again changes nothing.
void registerVehicleClasses();

}  // namespace platform
