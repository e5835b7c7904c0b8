#pragma once
// What a car does on the flat test track, measured the way a driver would feel it: top speed,
// 0 to 30 km/h, turning circle at full lock and a crawl, and the stop from 30 km/h; then what the
// player's keys make of it (eased by ControlRamp): the reverse crawl, how long a held steering key
// takes to full lock, and the stop from 30 km/h on the brake key.

#include "platform/vehicle/vehicle_settings.h"

namespace platform::test {

struct Measured {
    float topSpeedKmh = 0.0f;
    float secondsTo30 = 0.0f;  ///< full throttle from rest
    float turnRadius = 0.0f;   ///< metres, of the rear axle's centre at full lock
    float stopFrom30 = 0.0f;   ///< metres, full brake from 30 km/h to held
    // Through the keys:
    float reverseKmh = 0.0f;         ///< fastest backwards in 6 s of the brake key from rest
    float keyToFullLock = 0.0f;      ///< seconds from pressing a steering key to the wheels at full lock
    float keyStopFrom30 = 0.0f;      ///< metres, the brake key from 30 km/h to held
    float keyBrakeFirst01 = 0.0f;    ///< share of the full deceleration in the brake key's first 0.1 s
};

/// Drives a car made from `s` through the runs.
Measured measure(const VehicleSettings& s);

}  // namespace platform::test
