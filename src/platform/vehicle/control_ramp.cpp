#include "platform/vehicle/control_ramp.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Share of full lock covered after pushing one way for `t` seconds: a quadratic ease-in, then on
// at the speed it had reached (so a reversal from full lock one way is not slower than that).
float covered(float t) {
    const float s = t / kSteerRampSeconds;
    return s <= 1.0f ? s * s : 1.0f + 2.0f * (s - 1.0f);
}

}  // namespace

CarControl ControlRamp::update(const InputState& devices, const OnScreenInput& screen, float forwardKmh,
                               float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) dt = 0.0f;
    // Everything but the wheel is stepped input; with the wheel shown the arrows do not steer.
    OnScreenInput buttons = screen;
    buttons.wheel.reset();
    if (screen.wheel) buttons.left = buttons.right = false;
    CarControl c = sanitized(mapPlayerControl(devices, buttons));
    c.steer = easeSteer(c.steer, dt);
    if (screen.wheel) {
        // The wheel takes part in the strongest-wins rule as it is; a tie keeps the devices.
        const float wheel = sanitized(CarControl{0.0f, *screen.wheel, false}).steer;
        if (std::fabs(wheel) > std::fabs(c.steer)) c.steer = wheel;
    }
    c.throttle = buildBrake(c.throttle, forwardKmh, dt);
    return c;
}

void ControlRamp::reset() {
    *this = ControlRamp{};
}

float ControlRamp::easeSteer(float target, float dt) {
    const float gap = target - steer_;
    const int sign = (gap > 0.0f) - (gap < 0.0f);
    if (sign == 0) {
        push_ = 0.0f;
        pushSign_ = 0;
        return steer_;
    }
    // A push the other way (or a new one) starts the ease again.
    if (sign != pushSign_) {
        push_ = 0.0f;
        pushSign_ = sign;
    }
    const float step = covered(push_ + dt) - covered(push_);
    push_ += dt;
    steer_ = std::fabs(gap) <= step ? target : steer_ + static_cast<float>(sign) * step;
    return steer_;
}

float ControlRamp::buildBrake(float pedal, float forwardKmh, float dt) {
    const bool braking = std::fabs(forwardKmh) > kRampMovingKmh && pedal * forwardKmh < 0.0f;
    if (!braking) {
        brake_ = 0.0f;
        return pedal;
    }
    brake_ = std::min(std::fabs(pedal), brake_ + dt / kBrakeBuildSeconds);
    return std::copysign(brake_, pedal);
}

}  // namespace platform
