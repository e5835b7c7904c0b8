#pragma once
// Circles a target at 20 degrees a second of game time about the vertical axis through the
// target, moving and turning the object it sits on.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

class CameraRotator : public platform::Behaviour {
public:
    /// The centre of the circle; without one the object stays put.
    platform::Handle<platform::GameObject> target;

protected:
    void onTick() override;
};
