#pragma once
// A gate that swings open when the player's car drives into its trigger volume.

#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"

class ontrigger : public platform::Behaviour {
public:
    /// The gate's own animator (found at start; empty when there is none).
    platform::Handle<platform::Animator> animator;

protected:
    void onStart() override;
    /// A body tagged "Player": the animator plays "GATE_Vehicle_Moving".
    void onTriggerEnter(platform::GameObject& other) override;
};
