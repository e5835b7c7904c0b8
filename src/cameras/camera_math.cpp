#include "cameras/camera_math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace cameras {

namespace {
// Below this a length has no usable direction and an angle is no turn at all.
constexpr float kTiny = 1e-6f;
}  // namespace

float lerpAngle(float from, float to, float t) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return from + delta * std::clamp(t, 0.0f, 1.0f);
}

float ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

glm::vec3 aroundUp(float degrees, glm::vec3 v) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * v; }

glm::vec3 slerpVectors(glm::vec3 from, glm::vec3 to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float fromLength = glm::length(from), toLength = glm::length(to);
    if (fromLength < kTiny || toLength < kTiny) return glm::mix(from, to, t);
    const glm::vec3 a = from / fromLength, b = to / toLength;
    glm::vec3 axis = glm::cross(a, b);
    // atan2 keeps small angles exact, where the arc cosine of a dot product near 1 loses them.
    const float angle = std::atan2(glm::length(axis), glm::dot(a, b));
    if (angle < kTiny) return glm::mix(from, to, t);
    if (glm::length(axis) < kTiny) {
        // Opposite directions: every perpendicular axis is as short a turn as any other.
        axis = glm::cross(a, glm::vec3(0, 1, 0));
        if (glm::length(axis) < kTiny) axis = glm::cross(a, glm::vec3(1, 0, 0));
    }
    const glm::vec3 direction = glm::angleAxis(angle * t, glm::normalize(axis)) * a;
    return direction * (fromLength + (toLength - fromLength) * t);
}

}  // namespace cameras
