/*
 * Derives where wheels, collision box and reference point sit from a car's settings. Everything is
 * stateless, and the heights describe a car at rest on flat ground. Mounts and box centre are
 * relative to the centre of mass, and two opposite conversions move a pose between that point and
 * the ground reference point.
 */
#include "platform/vehicle/vehicle_geometry.h"

namespace platform {

std::array<WheelMount, kWheelCount> wheelMounts(const VehicleSettings& s) {
    // A resting wheel's centre is one radius above the ground, so relative to the centre of mass
    // it lies at 0.31 - 0.55 = -0.24 m by default.
    const float hubY = s.wheelRadius - s.centreOfMassHeight;
    // Standing still, each spring is compressed by the static sag.
    const float springY = hubY + s.suspensionRestLength - staticSag(s);
    const float halfTrack = 0.5f * s.trackWidth;
    const float halfBase = 0.5f * s.wheelbase;
    std::array<WheelMount, kWheelCount> mounts{};
    for (int i = 0; i < kWheelCount; ++i) {
        const bool front = i == kFrontLeft || i == kFrontRight;
        const bool left = i == kFrontLeft || i == kRearLeft;
        const float x = left ? -halfTrack : halfTrack;
        const float z = front ? halfBase : -halfBase;
        mounts[i] = WheelMount{{x, hubY, z}, {x, springY, z}, front, left};
    }
    return mounts;
}

glm::vec3 chassisBoxCentre(const VehicleSettings& s) {
    // Adding the half-height puts the box's bottom at hub height, one wheel radius above the
    // ground at rest.
    return {0.0f, s.wheelRadius - s.centreOfMassHeight + s.chassisHalfExtents.y, 0.0f};
}

VehiclePose chassisFromReference(const VehicleSettings& s, const VehiclePose& pose) {
    // The offset follows the car's own up axis, not the world's, so it tilts with the car. The
    // rotation must be a unit quaternion.
    const glm::vec3 up = pose.rotation * glm::vec3(0.0f, s.centreOfMassHeight, 0.0f);
    return VehiclePose{pose.position + up, pose.rotation};
}

VehiclePose referenceFromChassis(const VehicleSettings& s, const VehiclePose& chassis) {
    // Uses the same offset as chassisFromReference(), subtracted; the rotation is unchanged, so
    // the two undo each other up to rounding.
    const glm::vec3 up = chassis.rotation * glm::vec3(0.0f, s.centreOfMassHeight, 0.0f);
    return VehiclePose{chassis.position - up, chassis.rotation};
}

}  // namespace platform
