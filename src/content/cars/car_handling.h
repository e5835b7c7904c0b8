#pragma once
// How the garage's cars compare: four bars (top speed, acceleration, turning, grip), each 0..1
// across the garage, so the showroom can tell a minibus from a supercar at a glance. Top speed
// and grip come from the catalogue; acceleration and turning from what the cars measure on the
// flat test track (0 to 30 km/h at full throttle, turning radius at full lock), kept here as data
// because measuring takes a physics run. tests/content/cars checks the table against the track.

#include <string_view>
#include <vector>

#include "content/cars/car_catalogue.h"

namespace scenes {

/// What a car measures on the test track.
struct MeasuredHandling {
    std::string_view name;  ///< the catalogue's car name, garage order
    float secondsTo30;      ///< seconds from rest to 30 km/h at full throttle
    float turnRadius;       ///< metres, at full lock
};

/// The measured table, one entry per catalogue car in garage order.
const std::vector<MeasuredHandling>& measuredHandling();

/// The four bars of one car, each in [kBarFloor, 1]: longer is faster, quicker, tighter, grippier.
struct HandlingBars {
    float topSpeed = 0, acceleration = 0, turning = 0, grip = 0;
};

/// The shortest bar: the weakest car of the garage still shows a sliver.
inline constexpr float kBarFloor = 0.15f;

/// The bars of every car of `cars`, in its order, scaled between the garage's weakest and
/// strongest. A car missing from the measured table (by name) gets the middle of the garage for
/// the two measured bars. Empty for an empty garage.
std::vector<HandlingBars> handlingBars(const std::vector<CarSpec>& cars);

}  // namespace scenes
