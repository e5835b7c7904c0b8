#pragma once
// A pedestrian that vanishes when the player's car touches it: any contact with a body whose
// root object is tagged "Player" removes the pedestrian's object.

#include "platform/core/behaviour.h"

class Move : public platform::Behaviour {
public:

protected:
    /// Destroys this object and logs "object destroy" when `other`'s root is tagged "Player".
    void onContactEnter(platform::GameObject& other) override;
};
