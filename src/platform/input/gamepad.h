#pragma once
// A gamepad's buttons and axes, named as SDL names them ("a", "dpup", "leftx", "righttrigger"):
// windows turn SDL's events into these names, and the driver's `pad` commands take them.

#include <optional>
#include <string_view>

namespace platform {

/// The buttons of a standard gamepad, in SDL's order.
enum class PadButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight, Misc1, Paddle1, Paddle2, Paddle3, Paddle4, Touchpad
};
inline constexpr int kPadButtonCount = int(PadButton::Touchpad) + 1;

/// The axes of a standard gamepad, in SDL's order: two sticks (-1..1 each way; x > 0 right,
/// y > 0 down) and two triggers (0 released .. 1 fully pressed).
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr int kPadAxisCount = int(PadAxis::RightTrigger) + 1;

/// The button SDL calls `name`, or nothing for a name it does not use.
std::optional<PadButton> padButtonNamed(std::string_view name);
/// The axis SDL calls `name`, or nothing for a name it does not use.
std::optional<PadAxis> padAxisNamed(std::string_view name);
/// SDL's name of the button or axis ("a", "righttrigger").
std::string_view padName(PadButton button);
std::string_view padName(PadAxis axis);

/// The lowest position of `axis`: -1 for a stick, 0 for a trigger (the highest is 1 for both).
inline float padAxisMin(PadAxis axis) { return axis >= PadAxis::LeftTrigger ? 0.0f : -1.0f; }

}  // namespace platform
