#include "autopilot.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }
constexpr float kArrive = 0.6f;       // metres from a waypoint that count as there
constexpr float kStoppedKmh = 0.6f;   // slow enough to change direction
constexpr float kBrakeDecel = 1.5f;   // m/s^2 planned when slowing for a stop
}  // namespace

Autopilot::Autopilot(std::vector<RoutePoint> route, const VehicleSettings& car, float cruiseKmh, float reverseKmh)
    : route_(std::move(route)), car_(car), cruise_(cruiseKmh), reverse_(reverseKmh) {}

CarControl Autopilot::step(glm::vec3 position, glm::quat rotation, float speedKmh, float dt) {
    CarControl c;
    if (finished()) {
        c.throttle = std::abs(speedKmh) > kStoppedKmh ? (speedKmh > 0 ? -1.0f : 1.0f) * 0.6f : 0.0f;
        return c;
    }
    if (!started_) {
        // A car that starts past the route's first forward points picks it up ahead of itself.
        started_ = true;
        glm::vec2 f = glm::normalize(flat(rotation * glm::vec3(0, 0, 1)));
        while (next_ + 1 < route_.size() && !route_[next_].reverse &&
               glm::dot(flat(route_[next_].position) - flat(position), f) < 0.0f)
            ++next_;
    }
    const RoutePoint& goal = route_[next_];
    const bool reverse = goal.reverse;
    const glm::vec2 pos = flat(position);
    const glm::vec2 fwd = glm::normalize(flat(rotation * glm::vec3(0, 0, 1)));
    const glm::vec2 right{fwd.y, -fwd.x};  // +x when facing +z
    const glm::vec2 rearAxle = pos - fwd * (car_.wheelbase * 0.5f);
    const glm::vec2 start = next_ == 0 ? pos : flat(route_[next_ - 1].position);
    const glm::vec2 end = flat(goal.position);

    // Does the route stop at this waypoint (last point, or the direction changes)?
    const bool stopsHere = next_ + 1 >= route_.size() || route_[next_ + 1].reverse != reverse;
    glm::vec2 leg = end - start;
    float legLength = glm::length(leg);
    glm::vec2 legDir = legLength > 1e-3f ? leg / legLength : fwd * (reverse ? -1.0f : 1.0f);
    float along = glm::dot(pos - start, legDir);
    float remaining = std::max(0.0f, legLength - along);
    bool arrived = glm::distance(pos, end) < kArrive || along >= legLength;

    if (arrived) {
        if (!stopsHere) {
            ++next_;
            return step(position, rotation, speedKmh, dt);
        }
        // Stop, then go on in the other direction (or rest at the end).
        if (std::abs(speedKmh) > kStoppedKmh) {
            c.throttle = speedKmh > 0 ? -0.8f : 0.8f;
            stopTimer_ = 0.0f;
            return c;
        }
        stopTimer_ += dt;
        if (stopTimer_ < 0.15f) return c;
        stopTimer_ = 0.0f;
        ++next_;
        return finished() ? c : step(position, rotation, speedKmh, dt);
    }

    // Pure pursuit on a point ahead along the route, seen from the rear axle.
    float speed = std::abs(speedKmh) / 3.6f;
    float lookahead = std::clamp(2.2f + 0.35f * speed, 2.2f, 5.0f);
    float reach = along + lookahead;
    // Past a stopping point the aim stays on the leg's line, so the car ends straight on it.
    glm::vec2 target = start + legDir * reach;
    if (reach >= legLength && !stopsHere && next_ + 1 < route_.size()) {
        glm::vec2 nextEnd = flat(route_[next_ + 1].position);
        glm::vec2 nextLeg = nextEnd - end;
        float n = glm::length(nextLeg);
        target = n > 1e-3f ? end + nextLeg / n * std::min(reach - legLength, n) : end;
    }
    glm::vec2 toTarget = target - rearAxle;
    float d2 = std::max(glm::dot(toTarget, toTarget), 0.25f);
    float lateral = glm::dot(toTarget, right);
    // The rear axle's path curvature is tan(wheel angle) / wheelbase in either direction of travel,
    // and a positive steer moves the leading end of the car towards its right in both.
    float curvature = 2.0f * lateral / d2;
    float wheelAngle = std::atan(car_.wheelbase * curvature);
    c.steer = std::clamp(wheelAngle / glm::radians(car_.steeringLockDeg), -1.0f, 1.0f);

    float cruise = reverse ? reverse_ : cruise_;
    float wanted = cruise;
    if (stopsHere) wanted = std::min(cruise, 3.6f * std::sqrt(2.0f * kBrakeDecel * remaining) + 1.0f);
    // Slow down for sharp steering.
    wanted *= 1.0f - 0.4f * std::abs(c.steer);
    float moving = reverse ? -speedKmh : speedKmh;  // speed in the wanted direction
    float pedal = 0.0f;
    if (moving < wanted) pedal = std::clamp((wanted - moving) / 5.0f + 0.25f, 0.25f, 1.0f);
    else if (moving > wanted + 2.0f) pedal = -std::clamp((moving - wanted) / 6.0f, 0.2f, 0.8f);
    c.throttle = reverse ? -pedal : pedal;
    return c;
}

}  // namespace platform
