#pragma once
// Where the parts of a car sit, derived from its settings. The chassis body's origin is the
// centre of mass; the car's reference point is on the ground straight below it while the car
// stands still on flat ground, which is where a spawn pose puts it.

#include <array>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/vehicle/vehicle_settings.h"

namespace platform {

/// A position and rotation in world space (m; unit quaternion).
struct VehiclePose {
    /// World position, m.
    glm::vec3 position{0.0f};
    /// World rotation, unit quaternion (w, x, y, z); identity faces +Z.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// Number of wheels; wheel order used everywhere: front-left, front-right, rear-left, rear-right.
inline constexpr int kWheelCount = 4;
/// Wheel indexes.
inline constexpr int kFrontLeft = 0;
inline constexpr int kFrontRight = 1;
inline constexpr int kRearLeft = 2;
inline constexpr int kRearRight = 3;

/// Where one wheel is fixed to the chassis.
struct WheelMount {
    /// Wheel centre in the chassis frame (origin at the centre of mass), m, car standing still.
    glm::vec3 hub{0.0f};
    /// Top of the spring (where the wheel's ray starts), chassis frame, m.
    glm::vec3 springTop{0.0f};
    /// On the front (steered) axle.
    bool front = false;
    /// On the car's left (-X) side.
    bool left = false;
};

/// The four wheel mounts in wheel order.
std::array<WheelMount, kWheelCount> wheelMounts(const VehicleSettings& settings);

/// Centre of the collision box in the chassis frame, m.
glm::vec3 chassisBoxCentre(const VehicleSettings& settings);

/// Chassis (centre-of-mass) pose for a car whose reference point is at `pose`.
VehiclePose chassisFromReference(const VehicleSettings& settings, const VehiclePose& pose);

/// Reference-point pose of a car whose chassis (centre of mass) is at `chassis`.
VehiclePose referenceFromChassis(const VehicleSettings& settings, const VehiclePose& chassis);

}  // namespace platform
