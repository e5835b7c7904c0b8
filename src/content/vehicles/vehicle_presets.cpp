/*
 * Builds each car's tuning by starting from a default VehicleSettings and overwriting only what
 * differs. The result is returned by value, so a caller can adjust its copy freely. A field left
 * unset follows the struct's default, so changing a default there also changes the hatchback and
 * any preset that doesn't set that field.
 */
#include "content/vehicles/vehicle_presets.h"

namespace content {

using namespace platform;

VehicleSettings hatchbackSettings() { return VehicleSettings{}; }

VehicleSettings busSettings() {
    VehicleSettings s;
    s.massKg = 11000.0f;
    // Half sizes: 6.0 gives the 12 m length.
    s.chassisHalfExtents = {1.25f, 1.45f, 6.0f};
    s.centreOfMassHeight = 1.1f;
    s.wheelbase = 6.0f;
    s.trackWidth = 2.1f;
    s.wheelRadius = 0.5f;
    s.wheelWidth = 0.3f;
    s.drive = DriveWheels::Rear;
    s.suspensionRestLength = 0.3f;
    s.suspensionStiffness = 270000.0f;
    s.suspensionDamping = 0.8f;
    s.grip = 1.0f;
    // 22000 N on 11000 kg is about 2 m/s².
    s.maxDriveForce = 22000.0f;
    s.enginePowerKw = 180.0f;
    s.topSpeedKmh = 45.0f;
    s.driveRampSeconds = 0.3f;
    s.coastDeceleration = 0.5f;
    s.brakeForce = 66000.0f;
    s.handbrakeForce = 60000.0f;
    // With the 6 m wheelbase, 6 / tan 40° gives roughly the 7 m turn.
    s.steeringLockDeg = 40.0f;
    s.steeringLockAtTopSpeed = 0.5f;
    s.fullLockSpeedKmh = 8.0f;
    s.steeringRateDegPerSecond = 160.0f;
    s.directionChangeSeconds = 0.3f;
    return s;
}

VehicleSettings sportsCarSettings() {
    VehicleSettings s;
    s.massKg = 1350.0f;
    s.chassisHalfExtents = {0.9f, 0.5f, 2.15f};
    s.centreOfMassHeight = 0.45f;
    s.wheelbase = 2.6f;
    s.trackWidth = 1.6f;
    s.wheelRadius = 0.33f;
    s.wheelWidth = 0.25f;
    s.drive = DriveWheels::Rear;
    s.suspensionRestLength = 0.15f;
    s.suspensionStiffness = 66000.0f;
    s.suspensionDamping = 0.8f;
    s.rollInfluence = 0.05f;
    s.grip = 1.4f;
    s.maxDriveForce = 8500.0f;
    s.enginePowerKw = 220.0f;
    s.topSpeedKmh = 70.0f;
    s.coastDeceleration = 0.7f;
    // 13500 N on 1350 kg is 10 m/s², against the bus's 6.
    s.brakeForce = 13500.0f;
    s.handbrakeForce = 12000.0f;
    s.steeringLockDeg = 30.0f;
    s.steeringLockAtTopSpeed = 0.3f;
    s.fullLockSpeedKmh = 12.0f;
    s.steeringRateDegPerSecond = 300.0f;
    return s;
}

}  // namespace content
