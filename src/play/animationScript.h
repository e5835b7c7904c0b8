#pragma once
// A prop whose animation starts a moment after the player's car drives into its trigger volume.
// Its clips call UnChild (the car leaves the platform that carried it) and CameraOff (the follow
// camera switches view) as animation events.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

class animationScript : public platform::Behaviour {
public:
    /// The scene object whose animator plays the prop's animation (scene data; may be empty).
    platform::Handle<platform::GameObject> animator;

    /// Switches on the animator of the `animator` object.
    void animationRun();
    /// Detaches the object tagged "Player" from its parent, keeping its world pose.
    void UnChild();
    /// Asks the follow camera to switch view.
    void CameraOff();

protected:
    /// Switches the animator of the `animator` object off until the car arrives.
    void onStart() override;
    /// A body tagged "Player": animationRun() after 0.00001 s, which is a later frame.
    void onTriggerEnter(platform::GameObject& other) override;
};
