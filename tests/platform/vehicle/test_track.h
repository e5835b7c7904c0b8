#pragma once
// A Bullet world with one large static ground box, flat or on a grade, and one car on it. The
// drive tests steer the car step by step at the engine's fixed step and read where it went.

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/vehicle/chassis_body.h"
#include "platform/vehicle/vehicle.h"

class btBoxShape;
class btCollisionShape;
class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btSequentialImpulseConstraintSolver;

namespace platform::test {

/// The engine's fixed physics step, s.
inline constexpr float kStep = 0.02f;

/// What the ground is made of: one 3 km box, a compound of four boxes, or an infinite plane.
enum class Floor { Box, CompoundBoxes, Plane };

class TestTrack {
public:
    /// Ground through the origin whose surface rises `gradePercent` m per 100 m along world +Z.
    explicit TestTrack(float gradePercent = 0.0f, Floor floor = Floor::Box);
    ~TestTrack();

    /// Puts the car on the ground at world (x, z), heading `headingDeg` (0 = +Z, uphill;
    /// 90 = +X), standing still. Replaces any earlier car.
    Vehicle& placeCar(const VehicleSettings& settings, float x = 0.0f, float z = 0.0f, float headingDeg = 0.0f);

    /// One fixed step: the car reads `control`, then the world steps.
    void step(const CarControl& control);
    /// Steps with `control` for `seconds`.
    void run(const CarControl& control, float seconds);
    /// Steps for `seconds`, asking `driver` for the control before each step.
    void drive(float seconds, const std::function<CarControl(const Vehicle&)>& driver);
    /// Steps with `control` until `done` holds or `limitSeconds` pass; returns whether it held.
    bool runUntil(const CarControl& control, const std::function<bool(const Vehicle&)>& done, float limitSeconds);

    Vehicle& car() { return *vehicle_; }
    btRigidBody& chassis() { return *chassisBody_->body(); }
    btDiscreteDynamicsWorld& world() { return *world_; }
    /// The car's reference point, world m.
    glm::vec3 position() const { return vehicle_->pose().position; }
    glm::quat rotation() const { return vehicle_->pose().rotation; }
    /// Midpoint of the rear wheel hubs, world m (the point a bicycle-model turn circles).
    glm::vec3 rearAxleCentre() const;
    /// The car's forward direction, world.
    glm::vec3 forward() const { return rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
    /// Yaw of the forward direction about world +Y, degrees (0 = +Z, 90 = +X).
    float headingDeg() const;
    /// Ground point at world (x, z) with the rotation of a car standing there at `headingDeg`.
    VehiclePose groundPose(float x, float z, float headingDeg) const;

    /// Adds a static box (`trigger` = no contact response) centred at `centre`, world m.
    void addBox(const glm::vec3& centre, const glm::vec3& halfExtents, bool trigger);

private:
    void removeCar();

    float grade_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> boxes_;
    std::unique_ptr<ChassisBody> chassisBody_;
    std::unique_ptr<Vehicle> vehicle_;
};

/// A named preset, for tables of cars.
struct NamedCar {
    const char* name;
    VehicleSettings (*make)();
};

/// Prints the name, so test names and failures read "bus", not bytes.
inline void PrintTo(const NamedCar& car, std::ostream* os) { *os << car.name; }

/// Throttle that holds `targetKmh` (either sign) with a simple proportional pedal.
float cruiseThrottle(const Vehicle& car, float targetKmh);

/// Circle through points in the ground plane (x, z), least squares.
struct Circle {
    glm::vec2 centre{0.0f};
    float radius = 0.0f;
    /// Largest distance of a point from the circle, m.
    float worstError = 0.0f;
};
Circle fitCircle(const std::vector<glm::vec2>& points);

}  // namespace platform::test
