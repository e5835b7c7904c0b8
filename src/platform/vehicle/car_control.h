#pragma once
// The one value every source of driving input writes each frame (keyboard, on-screen buttons,
// steering wheel, gamepad, autopilot, replay); the car reads nothing else.
//
// Pedal model, as players expect it:
//  - throttle > 0 is the gas pedal: it drives forward.
//  - throttle < 0 is the brake pedal: while the car rolls forward it brakes; once the car stands
//    still and the pedal stays down for a moment, reverse engages and the same pedal drives
//    backwards.
//  - gas while rolling backwards brakes first, then (at a standstill) drives forward.
//  - no pedal at a standstill holds the car where it is, on a slope too.

namespace platform {

/// One frame of driving input.
struct CarControl {
    /// Pedal, -1..1: > 0 gas, < 0 brake / reverse, 0 = no pedal. Values outside are clamped.
    float throttle = 0.0f;
    /// Steering, -1..1: > 0 turns right (towards the car's +X), 0 = straight ahead.
    float steer = 0.0f;
    /// True while the handbrake is pulled: locks the rear wheels and cuts the drive.
    bool handbrake = false;
};

/// `control` with both axes clamped to -1..1; a NaN or infinite axis reads as 0 (no input).
CarControl sanitized(const CarControl& control);

}  // namespace platform
