#pragma once
// A drivable car on Bullet's raycast vehicle. Data flows one way each fixed step:
//
//   CarControl -> update() -> pedal and steering models -> wheel forces, brakes, slope hold
//              -> (caller steps the world) -> speed, gear, wheel poses for rendering
//
// The caller owns the world and the chassis body (see ChassisBody) and adds the body to the
// world; the Vehicle owns the raycast vehicle and registers it with the world as an action.

#include <array>
#include <memory>

#include "platform/vehicle/car_control.h"
#include "platform/vehicle/pedal_model.h"
#include "platform/vehicle/steering_model.h"
#include "platform/vehicle/vehicle_geometry.h"
#include "platform/vehicle/vehicle_settings.h"

class btDiscreteDynamicsWorld;
class btRaycastVehicle;
class btRigidBody;

namespace platform {

class WheelRaycaster;

/// One drivable car: owns the raycast vehicle, reads CarControl, reports speed, gear and poses.
class Vehicle {
public:
    /// Puts four wheels under `chassis` (a dynamic body of settings.massKg, origin at its centre
    /// of mass, already in `world` or added later). Both must outlive the Vehicle. Throws
    /// std::invalid_argument for invalid settings, a null or non-dynamic chassis, or a chassis
    /// mass more than 1% away from settings.massKg.
    Vehicle(btDiscreteDynamicsWorld& world, btRigidBody* chassis, const VehicleSettings& settings);
    /// Removes the raycast vehicle from the world; the chassis stays.
    ~Vehicle();
    Vehicle(const Vehicle&) = delete;
    Vehicle& operator=(const Vehicle&) = delete;

    /// Call once before each world step, with that step's length `dt` (s, > 0; the engine's
    /// fixed step). Applies drive, brakes, steering and the standstill hold. A `dt` that is not
    /// a positive number changes nothing; control axes are sanitized (see CarControl).
    void update(const CarControl& control, float dt);

    /// Speed along the car's heading, km/h: > 0 forward, < 0 backwards.
    float speedKmh() const;
    /// Dashboard gear: 'R', 'N' (standing, no pedal), '1'..'9' by speed (or 'D'; see settings).
    char gear() const;
    /// Angle of the steered axle's centre line, degrees, > 0 right.
    float steeringAngleDeg() const;
    /// True while a brake is on: the pedal, the handbrake or the standstill hold (brake lights).
    bool braking() const;
    /// True while the car stands still and is held in place.
    bool holding() const { return output_.holding; }
    /// True while the driver's pedal works the brakes (what the brake lights show); the hold at a
    /// standstill with no pedal and the handbrake do not count.
    bool brakeLights() const { return output_.pedalBrakes; }
    /// What the pedals asked of the wheels at the last update (forces in N; see PedalOutput).
    const PedalOutput& pedals() const { return output_; }

    /// The car's reference point (on the ground under the centre of mass) in world space,
    /// following the chassis' motion state (so it matches an interpolated render).
    VehiclePose pose() const;
    /// World pose of wheel `wheel` (kFrontLeft..kRearRight) for rendering: position at the hub;
    /// rotation = chassis rotation, then steering about local +Y, then spin about local +X
    /// (rolling forward spins positive). Throws std::out_of_range for another index.
    VehiclePose wheelTransform(int wheel) const;
    /// The same pose in the chassis's own frame (origin at the reference point, +Z forward): what
    /// a wheel object parented to the car's root takes as its local pose. Throws as wheelTransform.
    VehiclePose wheelLocalTransform(int wheel) const;

    /// Teleports the car: reference point at `pose`, at rest, wheels straight, forward gear,
    /// held. Throws std::invalid_argument (changing nothing) for a non-finite pose or a zero
    /// rotation; the rotation is normalised.
    void reset(const VehiclePose& pose);

    /// The settings this car was built with.
    const VehicleSettings& settings() const { return settings_; }

private:
    float forwardSpeed() const;
    void applySteering(float angle);
    void applyDriveAndBrakes(const PedalOutput& out, float dt);
    void applySlopeHold(float share);
    void advanceWheelSpin(float dt);

    btDiscreteDynamicsWorld& world_;
    btRigidBody* chassis_;
    VehicleSettings settings_;
    std::unique_ptr<WheelRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    PedalModel pedals_;
    SteeringModel steering_;
    PedalOutput output_;
    std::array<float, kWheelCount> spin_{};
};

}  // namespace platform
