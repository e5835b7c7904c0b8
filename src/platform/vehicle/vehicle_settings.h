#pragma once
// What makes one car different from another: pure data with working defaults (a light
// hatchback). The runtime state lives in Vehicle; two cars differ only by these values.
//
// Car-local axes: +Z forward, +X right, +Y up. The centre of mass sits midway between the axles.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace platform {

/// Which axle the engine drives (All splits the force evenly over four wheels).
enum class DriveWheels { Front, Rear, All };

/// Gravity the settings' derived values (spring sag) assume, m/s².
inline constexpr float kStandardGravity = 9.81f;

/// One car's tuning; see each field for units and ranges.
struct VehicleSettings {
    // --- Body
    /// Mass of the whole car, kg, > 0.
    float massKg = 1150.0f;
    /// Half-size of the collision box, m, each > 0. Its bottom sits at wheel-hub height.
    glm::vec3 chassisHalfExtents{0.85f, 0.55f, 2.0f};
    /// Height of the centre of mass above flat ground with the car standing still, m, > wheel radius.
    float centreOfMassHeight = 0.55f;

    // --- Wheel layout
    /// Distance between the front and rear axles, m, > 0.
    float wheelbase = 2.5f;
    /// Distance between the left and right wheel centres, m, > 0.
    float trackWidth = 1.5f;
    /// m, > 0.
    float wheelRadius = 0.31f;
    /// m, > 0; for the wheel mesh only (the wheels are rays).
    float wheelWidth = 0.2f;
    /// The driven axle.
    DriveWheels drive = DriveWheels::Front;

    // --- Suspension
    /// Spring length with no load, m, > the static sag (the car must not sit on its bump stops).
    float suspensionRestLength = 0.2f;
    /// Spring rate of one wheel, N/m, > 0.
    float suspensionStiffness = 35000.0f;
    /// Damping as a fraction of critical for the body's bounce, > 0 (1 = no overshoot).
    float suspensionDamping = 0.7f;
    /// How much cornering forces roll the body, 0..1 (0 = no roll, 1 = full physical roll).
    float rollInfluence = 0.1f;

    // --- Tyres
    /// Tyre friction coefficient, > 0 (1 = dry road; the wheels slide beyond it).
    float grip = 1.2f;

    // --- Engine
    /// Largest drive force at the road, N, > 0 (sets pulling-away acceleration).
    float maxDriveForce = 4500.0f;
    /// Engine power, kW, > 0: above maxDriveForce's speed the drive force is power / speed.
    float enginePowerKw = 60.0f;
    /// Forward top speed, km/h, > 0.
    float topSpeedKmh = 60.0f;
    /// Reverse top speed, km/h, > 0: a walking-pace crawl, so backing into a bay stays controllable.
    float reverseTopSpeedKmh = 10.0f;
    /// Time for the drive force to build from 0 to full, s, > 0 (pulling away without a jolt).
    float driveRampSeconds = 0.2f;
    /// Deceleration from engine braking and rolling resistance with no pedal, m/s², >= 0.
    float coastDeceleration = 0.6f;
    /// Forward gears shown on the dashboard, 0..9 (0 shows 'D').
    int displayGears = 5;

    // --- Brakes
    /// Full service-brake force, all four wheels together, N, > 0.
    float brakeForce = 9000.0f;
    /// Handbrake force on the two rear wheels together, N, > 0.
    float handbrakeForce = 8000.0f;

    // --- Steering
    /// Road-wheel angle at full lock for a wheel on the axle's centre line, degrees, 0 < lock < 60.
    float steeringLockDeg = 35.0f;
    /// Fraction of the lock left at forward top speed, 0..1 (1 = no reduction).
    float steeringLockAtTopSpeed = 0.35f;
    /// Up to this speed the full lock is available, km/h, >= 0 and < topSpeedKmh.
    float fullLockSpeedKmh = 10.0f;
    /// How fast the road wheels can turn, degrees per second, > 0: quick enough that the on-screen
    /// wheel feels direct; keys and the gamepad are eased in before they reach it (ControlRamp).
    float steeringRateDegPerSecond = 240.0f;

    // --- Low-speed behaviour
    /// Below this speed the car counts as standing still and is held, km/h, > 0.
    float standstillSpeedKmh = 1.0f;
    /// How long the pedal must stay down at a standstill before the direction changes, s, >= 0.
    float directionChangeSeconds = 0.25f;
};

/// Every problem with `settings`, one readable line each ("massKg must be > 0, got -5");
/// empty when the settings can build a car.
std::vector<std::string> validate(const VehicleSettings& settings);

/// Throws std::invalid_argument listing every problem validate(settings) reports; returns when
/// there are none.
void requireValid(const VehicleSettings& settings);

/// Spring compression of one wheel with the car standing on flat ground under standard gravity, m.
float staticSag(const VehicleSettings& settings);

}  // namespace platform
