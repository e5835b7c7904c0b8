#include "platform/vehicle/car_control.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

float clampAxis(float value) {
    // A broken input device must not launch the car: non-finite reads as released.
    if (!std::isfinite(value)) return 0.0f;
    return std::clamp(value, -1.0f, 1.0f);
}

}  // namespace

CarControl sanitized(const CarControl& control) {
    return CarControl{clampAxis(control.throttle), clampAxis(control.steer), control.handbrake};
}

}  // namespace platform
