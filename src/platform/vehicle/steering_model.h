#pragma once
// Turns the steering axis into road-wheel angles: rate-limited so a keyboard tap turns the
// wheels smoothly, with less lock at speed, split over the front wheels by Ackermann geometry so
// the car turns about one centre without scrubbing. Pure logic, no Bullet.

#include "platform/vehicle/vehicle_settings.h"

namespace platform {

/// Road-wheel angles of the two front wheels, radians, > 0 turned right.
struct FrontWheelAngles {
    /// Front-left wheel, radians.
    float left = 0.0f;
    /// Front-right wheel, radians.
    float right = 0.0f;
};

/// Full-lock angle available at `speed` (m/s, either direction), radians: the whole
/// steeringLockDeg up to fullLockSpeedKmh, falling linearly to steeringLockAtTopSpeed of it at
/// forward top speed and staying there beyond.
float steeringLock(const VehicleSettings& settings, float speed);

/// Ackermann split of the axle-centre angle `angle` (radians, > 0 right): the inner wheel turns
/// more, so the rear axle's centre circles at radius wheelbase / tan(|angle|).
FrontWheelAngles ackermann(const VehicleSettings& settings, float angle);

/// The steering state of one car: the current axle-centre angle.
class SteeringModel {
public:
    /// Reads the steering and geometry fields of `settings` (expected valid).
    explicit SteeringModel(const VehicleSettings& settings);

    /// One step of `dt` s (> 0): moves the axle-centre angle towards `steer` (-1..1) times the lock
    /// at `forwardSpeed` (m/s), by at most steeringRateDegPerSecond; returns it, radians, > 0 right.
    float update(float steer, float forwardSpeed, float dt);
    /// The axle-centre angle now, radians, > 0 right.
    float angle() const { return angle_; }
    /// Wheels straight ahead.
    void reset() { angle_ = 0.0f; }

private:
    VehicleSettings settings_;
    float angle_ = 0.0f;
};

}  // namespace platform
