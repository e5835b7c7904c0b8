#pragma once
// A short buzz for hits and rewards. Desktops have no vibration motor, so a gamepad's rumble
// stands in; with no gamepad the request is written to the log, which keeps it visible in
// headless runs and tests.

#include <cstdint>
#include <string_view>

#include "platform/core/log.h"

namespace platform {

/// The info line written when no controller could rumble.
inline constexpr std::string_view kVibrateLogLine = "vibrate";
/// How long one vibrate() rumbles, in milliseconds (about a phone's default buzz).
inline constexpr std::uint32_t kVibrateMs = 400;

class Vibrator {
  public:
    /// `log` must outlive the vibrator.
    explicit Vibrator(Log& log) : log_(log) {}

    /// Rumbles every game controller that is open in SDL (both motors, kVibrateMs). If SDL's
    /// controller subsystem is not running, none is open, or none accepts the rumble, writes the
    /// info line kVibrateLogLine instead. Returns true when at least one controller rumbled.
    /// Main thread only (SDL's joystick calls).
    bool vibrate();

  private:
    Log& log_;
};

}  // namespace platform
