#pragma once
// A ready-made chassis rigid body for a car: a box collider over the wheels, the car's mass and
// its centre of mass at the body's origin. For tests and for whoever builds a car in a scene;
// Vehicle accepts any dynamic body whose mass matches the settings.
//
// The caller adds body() to its world (and removes it again before this object goes away).

#include <memory>

#include "platform/vehicle/vehicle_geometry.h"
#include "platform/vehicle/vehicle_settings.h"

class btBoxShape;
class btCompoundShape;
class btDefaultMotionState;
class btRigidBody;

namespace platform {

/// Owns a chassis rigid body with its shapes and motion state.
class ChassisBody {
public:
    /// A body for `settings` with the car's reference point at `pose` (see vehicle_geometry.h).
    /// Never falls asleep. Throws std::invalid_argument when validate(settings) finds problems.
    ChassisBody(const VehicleSettings& settings, const VehiclePose& pose);
    /// Frees the body and its shapes; the body must be out of every world by then.
    ~ChassisBody();
    /// Moves ownership; body() keeps its address.
    ChassisBody(ChassisBody&&) noexcept;
    /// Moves ownership; this object's old body must be out of every world.
    ChassisBody& operator=(ChassisBody&&) noexcept;

    /// The body; owned here, valid as long as this object.
    btRigidBody* body() const { return body_.get(); }

private:
    std::unique_ptr<btBoxShape> box_;
    std::unique_ptr<btCompoundShape> shape_;
    std::unique_ptr<btDefaultMotionState> motion_;
    std::unique_ptr<btRigidBody> body_;
};

}  // namespace platform
