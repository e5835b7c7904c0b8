#include "platform/vehicle/pedal_model.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kKmhToMs = 1.0f / 3.6f;
// Pedal travel ignored as noise (a resting thumb on a touch pedal).
constexpr float kPedalDeadZone = 0.02f;
// The drive force fades to zero over this last share of the top speed.
constexpr float kTopSpeedFadeBand = 0.1f;
// The limiter starts this far above top speed (downhill) and reaches full strength over the band.
constexpr float kLimiterStart = 1.02f;
constexpr float kLimiterBand = 0.05f;
constexpr float kLimiterShareOfBrake = 0.5f;

int signOf(DriveDirection d) { return d == DriveDirection::Forward ? 1 : -1; }

float approach(float value, float target, float maxStep) {
    if (value < target) return std::min(value + maxStep, target);
    return std::max(value - maxStep, target);
}

}  // namespace

PedalModel::PedalModel(const VehicleSettings& settings) : settings_(settings) {}

void PedalModel::reset() {
    direction_ = DriveDirection::Forward;
    driveForce_ = 0.0f;
    slopeHold_ = 1.0f;
    pedalAtStandstill_ = 0.0f;
    idle_ = true;
}

float PedalModel::driveLimit(float speed, int direction) const {
    const float top = (direction > 0 ? settings_.topSpeedKmh : settings_.reverseTopSpeedKmh) * kKmhToMs;
    const float power = settings_.enginePowerKw * 1000.0f;
    float force = settings_.maxDriveForce;
    if (speed * force > power) force = power / speed;
    const float fade = std::clamp((top - speed) / (kTopSpeedFadeBand * top), 0.0f, 1.0f);
    return force * fade;
}

PedalOutput PedalModel::update(float throttle, bool handbrake, float forwardSpeed, float dt) {
    const float standstill = settings_.standstillSpeedKmh * kKmhToMs;
    const int rolling = forwardSpeed > standstill ? 1 : (forwardSpeed < -standstill ? -1 : 0);
    const int want = throttle > kPedalDeadZone ? 1 : (throttle < -kPedalDeadZone ? -1 : 0);
    const float pedal = want == 0 ? 0.0f : std::fabs(throttle);

    PedalOutput out;
    float driveTarget = 0.0f;
    bool pedalHeldAtStandstill = false;
    idle_ = !handbrake && want == 0;
    if (handbrake) {
        out.handbrakeForce = settings_.handbrakeForce;
        out.holding = rolling == 0;
    } else if (want == 0) {
        out.holding = rolling == 0;
        if (!out.holding) out.coastForce = settings_.coastDeceleration * settings_.massKg;
    } else if (rolling == -want) {
        // The pedal points against the motion: it is a brake, whichever gear is in.
        out.brakeForce = pedal * settings_.brakeForce;
        out.pedalBrakes = true;
    } else if (want == signOf(direction_) || rolling == want) {
        // Pulling away or driving on; rolling the pedal's way already makes that the gear.
        direction_ = want > 0 ? DriveDirection::Forward : DriveDirection::Reverse;
        driveTarget = static_cast<float>(want) * pedal * driveLimit(std::max(0.0f, forwardSpeed * want), want);
    } else {
        // Standing, pedal against the gear: hold still, then change direction after a moment.
        out.holding = true;
        out.pedalBrakes = true;
        pedalHeldAtStandstill = true;
        pedalAtStandstill_ += dt;
        if (pedalAtStandstill_ >= settings_.directionChangeSeconds) {
            direction_ = want > 0 ? DriveDirection::Forward : DriveDirection::Reverse;
            pedalHeldAtStandstill = false;
        }
    }
    if (!pedalHeldAtStandstill) pedalAtStandstill_ = 0.0f;

    // Downhill past top speed the engine holds the car back.
    const float speed = std::fabs(forwardSpeed);
    const float top = (forwardSpeed >= 0.0f ? settings_.topSpeedKmh : settings_.reverseTopSpeedKmh) * kKmhToMs;
    if (speed > kLimiterStart * top) {
        const float excess = (speed - kLimiterStart * top) / (kLimiterBand * top);
        out.coastForce = std::max(out.coastForce, std::min(excess, 1.0f) * kLimiterShareOfBrake *
                                                      settings_.brakeForce);
        driveTarget = 0.0f;
    }

    if (out.holding) out.brakeForce = settings_.brakeForce;
    // Bullet ignores a wheel's brake while it is driven, so drive and brakes never overlap.
    const bool braked = out.brakeForce > 0.0f || out.coastForce > 0.0f || out.handbrakeForce > 0.0f;
    if (braked) {
        driveForce_ = 0.0f;
    } else {
        // Building up is ramped (no jolt); easing off, or meeting the top-speed fade, is at once.
        const float rampStep = settings_.maxDriveForce / settings_.driveRampSeconds * dt;
        const bool easingOff = std::fabs(driveTarget) <= std::fabs(driveForce_);
        driveForce_ = easingOff ? driveTarget : approach(driveForce_, driveTarget, rampStep);
    }
    out.driveForce = driveForce_;

    slopeHold_ = rolling == 0 ? 1.0f : std::max(0.0f, slopeHold_ - dt / settings_.driveRampSeconds);
    out.slopeHold = slopeHold_;
    return out;
}

char PedalModel::gear(float forwardSpeed) const {
    if (direction_ == DriveDirection::Reverse) return 'R';
    const float standstill = settings_.standstillSpeedKmh * kKmhToMs;
    if (idle_ && std::fabs(forwardSpeed) <= standstill) return 'N';
    if (settings_.displayGears == 0) return 'D';
    const float band = settings_.topSpeedKmh * kKmhToMs / static_cast<float>(settings_.displayGears);
    const int index = std::clamp(static_cast<int>(std::max(0.0f, forwardSpeed) / band), 0,
                                 settings_.displayGears - 1);
    return static_cast<char>('1' + index);
}

}  // namespace platform
