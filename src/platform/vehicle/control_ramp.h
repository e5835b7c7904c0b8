#pragma once
// Softens the player's input before the car reads it. A key is all or nothing: fed straight to
// the car it throws the wheels to full lock and stamps on the brakes, which makes tight bays
// twitchy. So, one frame at a time:
//
//   steer from keys, stick, arrows   eases in: after t seconds of pushing, (t / 0.25 s)² of full
//                                    lock, so a tap makes a small correction and a held key
//                                    reaches full lock in a quarter second; let go, it eases
//                                    back to straight the same way
//   steer from the on-screen wheel   as the hand turns it (it is an analogue control already)
//   pedal against the car's motion   the brake builds from nothing to the pedal's depth over
//                                    0.3 s; easing off is at once
//   gas, reverse drive, handbrake    as they come (the car ramps its own drive force)
//
//   InputState + OnScreenInput --> mapPlayerControl --> ControlRamp --> CarController::control

#include "platform/input/input_state.h"
#include "platform/vehicle/car_control.h"
#include "platform/vehicle/control_mapper.h"

namespace platform {

/// Seconds a held steering key takes from straight ahead to full lock (and back when let go).
inline constexpr float kSteerRampSeconds = 0.25f;
/// Seconds a fully pressed brake takes to build to full strength.
inline constexpr float kBrakeBuildSeconds = 0.3f;
/// Below this speed (km/h, either way) a pedal is not braking a motion, so it is not ramped.
inline constexpr float kRampMovingKmh = 1.0f;

/// The eased control of the player's car; one per player.
class ControlRamp {
  public:
    /// The control for one frame of `dt` game seconds (<= 0 or not finite: the ramps stay where
    /// they are): `devices` and `screen` combined as mapPlayerControl does, eased as above for a
    /// car moving at `forwardKmh` (signed, > 0 forward). Axes come out clamped to -1..1.
    CarControl update(const InputState& devices, const OnScreenInput& screen, float forwardKmh, float dt);
    /// Straight ahead and no brake built up: for a new car, or one a script hands back.
    void reset();

  private:
    float easeSteer(float target, float dt);
    float buildBrake(float pedal, float forwardKmh, float dt);

    float steer_ = 0.0f;  // eased steer of keys, stick and arrows, -1..1
    float push_ = 0.0f;   // seconds the steer has been moving one way
    int pushSign_ = 0;    // that way: -1, 0 (at rest) or 1
    float brake_ = 0.0f;  // brake built up so far, 0..1
};

}  // namespace platform
