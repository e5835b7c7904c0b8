#pragma once
// A lift that starts moving when the player's car, or another body marked for lifts, drives into
// its trigger volume. The lift's animator waits switched off until then and plays on from where
// it stands.

#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"

class lifter : public platform::Behaviour {
public:
    /// The animator that moves the lift: the first one on this object or its nearest ancestor
    /// (found at start; empty when there is none).
    platform::Handle<platform::Animator> liftAnimator;

protected:
    void onStart() override;
    /// A body tagged "Player" or "ForLift": switch the lift's animator on and log "Lift".
    void onTriggerEnter(platform::GameObject& other) override;
};
