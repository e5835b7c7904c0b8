#pragma once
// Turns the pedal axis and the car's speed into drive, brake and hold forces, one fixed step at a
// time. Pure logic: it knows nothing of Bullet, so the pedal rules can be tested on their own.
//
//   throttle, handbrake, forward speed  ->  PedalModel  ->  PedalOutput  ->  Vehicle's wheels

#include "platform/vehicle/vehicle_settings.h"

namespace platform {

/// The way the gearbox drives: forward (D and its gears) or reverse (R).
enum class DriveDirection { Forward, Reverse };

/// What one step of the pedal model asks of the wheels.
struct PedalOutput {
    /// Drive force along the car's heading, N (> 0 pushes forward); 0 whenever a brake is on.
    float driveForce = 0.0f;
    /// Service brake, all four wheels together, N, >= 0.
    float brakeForce = 0.0f;
    /// Engine braking and rolling resistance (no pedal), or the top-speed limiter, N, >= 0.
    float coastForce = 0.0f;
    /// Handbrake on the two rear wheels together, N, >= 0.
    float handbrakeForce = 0.0f;
    /// Share of gravity's pull along the ground to cancel, 0..1: 1 at a standstill, fading out
    /// over the drive ramp once the car rolls (so a hill start does not roll back).
    float slopeHold = 0.0f;
    /// True while the car stands still and is held by its brakes.
    bool holding = false;
    /// True while the driver's pedal works the service brake (what brake lights show): pressed
    /// against the motion, or held down at a standstill before the direction changes.
    bool pedalBrakes = false;
};

/// The gas/brake/reverse state machine of one car.
class PedalModel {
public:
    /// Reads the engine, brake and low-speed fields of `settings` (expected valid).
    explicit PedalModel(const VehicleSettings& settings);

    /// One step of `dt` s (> 0). `throttle` -1..1 as in CarControl; `forwardSpeed` m/s along the
    /// car's heading (< 0 rolling backwards).
    PedalOutput update(float throttle, bool handbrake, float forwardSpeed, float dt);

    /// The direction the gearbox is in now.
    DriveDirection direction() const { return direction_; }
    /// Dashboard gear at `forwardSpeed` (m/s): 'R' in reverse, 'N' standing with no pedal,
    /// otherwise '1'..'9' by speed band, or 'D' when the settings show no gear numbers.
    char gear(float forwardSpeed) const;
    /// Back to a parked car: forward, no drive force, held.
    void reset();

private:
    float driveLimit(float speed, int direction) const;

    VehicleSettings settings_;
    DriveDirection direction_ = DriveDirection::Forward;
    float driveForce_ = 0.0f;
    float slopeHold_ = 1.0f;
    float pedalAtStandstill_ = 0.0f;
    bool idle_ = true;
};

}  // namespace platform
