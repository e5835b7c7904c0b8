#pragma once
// The player's side of driving, as a frame module: at the start of every frame, right after the
// input module has sampled the devices, it maps the keys, the gamepad and what the on-screen
// controls held last frame (mapPlayerControl), eased by the frame's game time (ControlRamp), into
// the control of the player's car (the car enabled last; a level has one). A car that a script
// drives (CarController::scripted) is left alone, and its ramps start afresh when it is handed back.
//
//   devices (InputModule) --+
//                           +--> mapPlayerControl --> ControlRamp --> CarController::control --> fixed steps
//   on screen (MobileControls, each frame tick) --+
//
// The player's input reaches the car only this way; the car reads no device itself.

#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/input/input.h"
#include "platform/vehicle/control_mapper.h"
#include "platform/vehicle/control_ramp.h"

namespace platform {

class CarController;

class DrivingInput : public FrameModule {
public:
    explicit DrivingInput(InputModule& input) : input_(input) {}
    FrameLayer layer() const override { return FrameLayer::Simulation; }

    void sampleInput(Engine& engine) override;

    /// What the on-screen controls hold now; used from the next frame's mapping on.
    void setOnScreen(const OnScreenInput& held) { onScreen_ = held; }
    const OnScreenInput& onScreen() const { return onScreen_; }

    /// Cars report here as they are enabled and disabled; the last one enabled is the player's.
    void carEnabled(CarController& car);
    void carDisabled(CarController& car);

private:
    InputModule& input_;
    OnScreenInput onScreen_;
    ControlRamp ramp_;
    Handle<CarController> car_;
};

}  // namespace platform
