/*
 * Builds one control per input source and folds them together axis by axis, starting from the
 * keys.
 */
#include "platform/vehicle/control_mapper.h"

#include <cmath>

namespace platform {

namespace {

// Either name counts once, so holding both still gives 1 and opposite directions cancel to 0.
float held(const InputState& s, const char* a, const char* b) {
    return float(s.keysHeld.count(a) != 0 || s.keysHeld.count(b) != 0);
}

CarControl fromKeys(const InputState& s) {
    return {held(s, "up", "w") - held(s, "down", "s"), held(s, "right", "d") - held(s, "left", "a"),
            s.keysHeld.count("space") != 0};
}

CarControl fromPad(const InputState& s) {
    float steer = s.padAxis(PadAxis::LeftX);
    if (std::abs(steer) < kPadSteerDeadZone) steer = 0.0f;
    return {s.padAxis(PadAxis::RightTrigger) - s.padAxis(PadAxis::LeftTrigger), steer, s.padButton(PadButton::A)};
}

CarControl fromScreen(const OnScreenInput& s) {
    // A wheel that is present but centred gives 0; the arrows are not consulted.
    float steer = s.wheel ? *s.wheel : float(s.right) - float(s.left);
    return {s.gas ? 1.0f : (s.brake ? -1.0f : 0.0f), steer, false};
}

float stronger(float a, float b) { return std::abs(b) > std::abs(a) ? b : a; }

}  // namespace

CarControl mapPlayerControl(const InputState& devices, const OnScreenInput& screen) {
    CarControl c = fromKeys(devices);
    for (const CarControl& next : {fromPad(devices), fromScreen(screen)}) {
        c.throttle = stronger(c.throttle, next.throttle);
        c.steer = stronger(c.steer, next.steer);
        c.handbrake = c.handbrake || next.handbrake;
    }
    return c;
}

}  // namespace platform
