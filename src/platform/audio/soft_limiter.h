#pragma once
// The mixer's last stage. Several loud sources can sum past full scale; instead of hard clipping
// (harsh, and wraps on some devices) the top of the range is bent smoothly towards 1.

#include <cmath>

namespace platform {

/// Below this magnitude the limiter passes samples unchanged.
inline constexpr float kLimiterKnee = 0.8f;

/// Maps any sample into [-1, 1]: identity for |x| <= kLimiterKnee, then a tanh curve that
/// joins it with the same slope and approaches ±1 (infinities give ±1, NaN gives 0).
inline float softLimit(float x) {
    if (!(std::fabs(x) <= kLimiterKnee)) {
        if (std::isnan(x)) return 0.0f;
        constexpr float kRoom = 1.0f - kLimiterKnee;
        const float bent = kLimiterKnee + kRoom * std::tanh((std::fabs(x) - kLimiterKnee) / kRoom);
        return std::copysign(bent, x);
    }
    return x;
}

}  // namespace platform
