#pragma once
// Tuned settings for the kinds of car the parking levels use. Starting points for a car
// catalogue: copy one and change what differs.

#include "platform/vehicle/vehicle_settings.h"

namespace content {

/// Light front-driven hatchback (the VehicleSettings defaults): 60 km/h, tight 3.6 m turns.
platform::VehicleSettings hatchbackSettings();
/// Heavy rear-driven city bus, 12 m long: 45 km/h, slow to pull away, wide 7 m turns.
platform::VehicleSettings busSettings();
/// Rear-driven sports car: 70 km/h, quick off the line, strong brakes, less lock.
platform::VehicleSettings sportsCarSettings();

}  // namespace content
