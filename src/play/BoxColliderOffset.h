#pragma once
// A volume that raises the car's collision box for a while: the box's centre goes up as the car
// enters, and a reset 4 s after every entry puts it back down.

#include "platform/core/behaviour.h"
#include "platform/physics/physics_components.h"

class BoxColliderOffset : public platform::Behaviour {
public:
    /// The box collider of the object tagged "Player" (found at start; empty when there is none).
    platform::Handle<platform::BoxCollider> boxColliderOffset;

    /// Puts the car's box centre back to its low value (collider coordinates).
    void ResetPositions();

protected:
    void onStart() override;
    /// Any body: a "Player" one raises the centre; every entry schedules ResetPositions in 4 s.
    void onTriggerEnter(platform::GameObject& other) override;
};
