#pragma once
// A camera that keeps a target in view and swings round it about the vertical axis while the
// primary button (a finger) is held and moved sideways. The target is the scene data's in a
// garage showroom, else the player's car, found 0.3 s after the scene starts. With canDrag set
// the late tick also turns the camera (not its position) from one-finger drags, except in frames
// when the pointer is over the UI, with the pitch clamped. Angles are degrees.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

class CameraMove : public platform::Behaviour {
public:
    /// What the camera looks at and swings round.
    platform::Handle<platform::GameObject> target;
    /// Yaw and pitch of the late tick per pixel of drag, before the factor 0.02.
    float xSpeed = 175.0f;
    float ySpeed = 75.0f;
    /// Pitch bounds of the late tick.
    int yMinLimit = 10;
    int yMaxLimit = 80;
    /// The late tick turns the camera from drags.
    bool canDrag = false;
    /// Keep the scene data's target instead of looking for the car.
    bool isGarage = false;
    /// The yaw the late tick starts from once the target is chosen.
    float newXValue = -15.0f;
    /// Degrees of swing per unit of "Mouse X" while the primary button is held; 0 swings nothing.
    float speed = 0.0f;

protected:
    void onStart() override;
    void onTick() override;
    void onLateTick() override;

private:
    platform::Routine chooseTarget();
    float x = 0.0f;  // yaw of the late tick
    float y = 0.0f;  // pitch of the late tick
};
