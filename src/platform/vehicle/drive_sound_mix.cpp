#include "platform/vehicle/drive_sound_mix.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kIdleRpm = 0.1f;
// Share of the revs that speed and the pedal can add; with the idle they reach the redline.
constexpr float kSpeedRpm = 0.65f;
constexpr float kPedalRpm = 0.25f;
// Reverse is a short gear: the engine turns twice as fast for the speed.
constexpr float kReverseGearRatio = 2.0f;

// 0 below `from`, 1 from `full` on, linear between.
float ramp(float value, float from, float full) {
    return std::clamp((value - from) / (full - from), 0.0f, 1.0f);
}

float share(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

DriveSoundMix mixDriveSound(const DriveSoundInput& in) {
    const float speed = std::isfinite(in.speedKmh) ? std::fabs(in.speedKmh) : 0.0f;
    const float top = in.topSpeedKmh > 0.0f ? in.topSpeedKmh : 1.0f;
    const float drive = share(in.drive);
    const float revs = share(speed / top * (in.reverseGear ? kReverseGearRatio : 1.0f));

    DriveSoundMix mix;
    mix.engineRpm = std::min(1.0f, kIdleRpm + kSpeedRpm * revs + kPedalRpm * drive);
    mix.engineVolume = 0.5f + 0.3f * drive + 0.2f * revs;
    mix.beeper = in.reverseGear;
    const float braking = ramp(share(in.brake), 0.5f, 1.0f) * ramp(speed, 10.0f, 25.0f);
    const float cornering = ramp(share(in.steer), 0.7f, 1.0f) * ramp(speed, 12.0f, 25.0f);
    const float sliding = in.handbrake ? ramp(speed, 4.0f, 16.0f) : 0.0f;
    mix.tyres = std::max({braking, cornering, sliding});
    return mix;
}

}  // namespace platform
