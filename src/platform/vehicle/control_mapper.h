#pragma once
// The player's driving input as one CarControl: keys, a gamepad and the on-screen controls
// (pedals, arrows or the steering wheel) each propose a control, and one rule combines them.
//
//   source      throttle                        steer                            handbrake
//   keys        up/w +1, down/s -1              right/d +1, left/a -1            space
//   gamepad     right trigger - left trigger    left stick x (|x| < 0.12 is 0)   button a
//   on screen   gas +1, else brake -1           the wheel, else right - left     -
//
// Combined, each axis takes the strongest proposal (largest magnitude; on a tie the earlier
// row above wins), so any device drives and a light touch on one never cancels another; the
// handbrake is on while any source pulls it. The player's car gets this eased (ControlRamp).

#include <optional>

#include "platform/input/input_state.h"
#include "platform/vehicle/car_control.h"

namespace platform {

/// What the on-screen driving controls hold this frame (all released when they are not shown).
struct OnScreenInput {
    bool gas = false;    ///< the gas pedal is held
    bool brake = false;  ///< the brake pedal is held
    bool left = false;   ///< the left steering arrow is held
    bool right = false;  ///< the right steering arrow is held
    /// The steering wheel's input, -1..1 (> 0 right), while the wheel is the shown kind; the
    /// arrows are ignored then.
    std::optional<float> wheel;
};

/// Left-stick positions closer to the centre than this read as straight ahead.
inline constexpr float kPadSteerDeadZone = 0.12f;

/// The control that `devices` (this frame's keys and gamepad) and `screen` ask for, by the
/// table above; not yet clamped (the car sanitizes what it applies).
CarControl mapPlayerControl(const InputState& devices, const OnScreenInput& screen);

}  // namespace platform
