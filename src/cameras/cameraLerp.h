#pragma once
// A camera for the player's car with two modes. Follow mode trails the car from behind, easing
// heading and height towards the car's; orbit mode, switched on and off by ChangeCam, swings the
// camera round the car with one-finger drags (ignored while the on-screen steering wheel is
// turned, so steering does not also swing the view). All of it runs in the late tick, after the
// car has moved. Angles are degrees, distances metres.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

class cameraLerp : public platform::Behaviour {
public:
    /// The car (the object tagged "Player" when the scene starts).
    platform::Handle<platform::GameObject> target;
    /// Follow distance behind the car, and the orbit's radius.
    float distance = 10.0f;
    /// Follow height above the car's origin.
    float height = 5.0f;
    /// Per second: how fast the follow height and heading ease.
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;
    /// Orbit yaw; unbounded.
    float x = 0.0f;
    /// Share of the way to the orbit position covered each frame (clamped to 0..1, not scaled by
    /// the frame time; the default 5 reaches it at once).
    float cameraSpeed = 5.0f;
    /// 1 while follow mode is current, 0 in orbit mode.
    int camCounter = 1;
    /// Orbit mode is on.
    bool canDrag = false;
    /// Orbit yaw and pitch per pixel of drag, before the factor 0.02.
    float xSpeed = 175.0f;
    float ySpeed = 75.0f;
    /// Orbit pitch bounds.
    int yMinLimit = 10;
    int yMaxLimit = 80;
    /// Height of the orbit centre above the car's origin.
    float yOffset = 0.0f;
    /// The on-screen steering wheel; a drag counts only while its input is exactly 0.
    platform::Handle<platform::GameObject> mySteer;

    /// Switches between follow mode and orbit mode.
    void ChangeCam();

protected:
    void onStart() override;
    void onLateTick() override;

private:
    void orbit(platform::GameObject& car);
    void follow(platform::GameObject& car);
    float steeringInput() const;

    float y = 0.0f;  // orbit pitch
};
