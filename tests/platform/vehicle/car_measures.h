#pragma once
// What a car does on the flat test track, measured the way a driver would feel it: top speed,
// 0 to 30 km/h, turning circle at full lock and a crawl, and the stop from 30 km/h.

#include "platform/vehicle/vehicle_settings.h"

namespace platform::test {

struct Measured {
    float topSpeedKmh = 0.0f;
    float secondsTo30 = 0.0f;  ///< full throttle from rest
    float turnRadius = 0.0f;   ///< metres, of the rear axle's centre at full lock
    float stopFrom30 = 0.0f;   ///< metres, full brake from 30 km/h to held
};

/// Drives a car made from `s` through the three runs.
Measured measure(const VehicleSettings& s);

}  // namespace platform::test
