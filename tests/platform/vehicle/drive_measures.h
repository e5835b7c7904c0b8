#pragma once
// Small measurements the drive tests share: distances along and across a heading, angles.

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

namespace platform::test {

/// Metres travelled from `start` along `heading` (a unit vector in the ground plane).
inline float along(const glm::vec3& start, const glm::vec3& heading, const glm::vec3& now) {
    return glm::dot(now - start, heading);
}

/// Horizontal metres from the line through `start` along `heading` (flat ground).
inline float across(const glm::vec3& start, const glm::vec3& heading, const glm::vec3& now) {
    glm::vec3 side = (now - start) - heading * glm::dot(now - start, heading);
    side.y = 0.0f;
    return glm::length(side);
}

/// Angle between two rotations, degrees.
inline float angleBetweenDeg(const glm::quat& a, const glm::quat& b) {
    const float d = std::fmin(1.0f, std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

/// Wheel spin relative to the chassis: the angle of `wheel` about the chassis' +X, radians.
inline float spinAngle(const glm::quat& chassis, const glm::quat& wheel) {
    const glm::quat relative = glm::inverse(chassis) * wheel;
    return 2.0f * std::atan2(relative.x, relative.w);
}

}  // namespace platform::test
