#pragma once
// A prop that pushes itself away (along its own forward direction) when the player's car drives
// into its trigger volume. The car is not pushed.

#include "platform/core/behaviour.h"
#include "platform/physics/physics_components.h"

class forcescript : public platform::Behaviour {
public:
    /// Newtons of the push (applied over one physics step).
    float thrust = 100.0f;
    /// This object's own body (found at start; empty when there is none).
    platform::Handle<platform::Rigidbody> rb;

protected:
    void onStart() override;
    /// A body tagged "Player": one push of `thrust` along this object's forward.
    void onTriggerEnter(platform::GameObject& other) override;
};
