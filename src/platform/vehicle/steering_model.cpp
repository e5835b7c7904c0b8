/*
 * Turns a steering axis into road-wheel angles. SteeringModel keeps one axle-centre angle and
 * moves it at a limited rate towards the input times steeringLock(), which shrinks with speed.
 * ackermann() holds no state and splits that angle over the two front wheels.
 */
#include "platform/vehicle/steering_model.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

namespace platform {

namespace {

constexpr float kKmhToMs = 1.0f / 3.6f;
// The inner wheel never turns past this, however wide the track (radians, about 80 degrees).
constexpr float kMaxWheelAngle = 1.4f;

}  // namespace

float steeringLock(const VehicleSettings& s, float speed) {
    const float full = s.fullLockSpeedKmh * kKmhToMs;
    const float top = s.topSpeedKmh * kKmhToMs;
    // The division relies on validated settings, where topSpeedKmh is above fullLockSpeedKmh. With
    // the defaults, 35 km/h gives t = 0.5, share = 0.675 and a lock of about 23.6 degrees.
    const float t = std::clamp((std::fabs(speed) - full) / (top - full), 0.0f, 1.0f);
    const float share = 1.0f + (s.steeringLockAtTopSpeed - 1.0f) * t;
    return glm::radians(s.steeringLockDeg) * share;
}

FrontWheelAngles ackermann(const VehicleSettings& s, float angle) {
    if (angle == 0.0f) return {};
    const float radius = s.wheelbase / std::tan(std::fabs(angle));
    const float halfTrack = 0.5f * s.trackWidth;
    // atan2 still gives a usable angle past 90 degrees when the turning centre falls inside the
    // track and radius - halfTrack goes negative; the cap then applies. By default, 35 degrees
    // gives about 41.6 inner and 30.1 outer.
    const float inner = std::min(std::atan2(s.wheelbase, radius - halfTrack), kMaxWheelAngle);
    const float outer = std::atan2(s.wheelbase, radius + halfTrack);
    if (angle > 0.0f) return {outer, inner};  // turning right: the right wheel is inside
    return {-inner, -outer};
}

SteeringModel::SteeringModel(const VehicleSettings& settings) : settings_(settings) {}

float SteeringModel::update(float steer, float forwardSpeed, float dt) {
    const float target = std::clamp(steer, -1.0f, 1.0f) * steeringLock(settings_, forwardSpeed);
    // dt must not be negative, or the clamp's bounds would cross. At 240 degrees per second and dt
    // = 1/60 s, one step is at most 4 degrees.
    const float maxStep = glm::radians(settings_.steeringRateDegPerSecond) * dt;
    angle_ += std::clamp(target - angle_, -maxStep, maxStep);
    return angle_;
}

}  // namespace platform
