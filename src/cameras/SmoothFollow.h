#pragma once
// The play scene's camera: trails the player's car from behind and above at an exact horizontal
// distance, easing its heading and height towards the car's with two damping rates. Preset
// operations switch between distance and height pairs.

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

class SmoothFollow : public platform::Behaviour {
public:
    /// The follow camera of the running scene (set by the start sequence).
    static platform::Handle<SmoothFollow> _Instance;

    platform::Handle<platform::GameObject> target;
    float distance = 10.0f;
    float height = 5.0f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;
    glm::vec3 offset{0.0f};
    bool ChangeCameraa = false;

    /// Toggles between the far view (10, 4) and the close view (6, 2.5).
    void ChangeCamera();
    void ChangeCameraPositionFalse() { ChangeCamera(); }
    /// distance 10, height 10.5; the toggle state stays.
    void ChangeCameraPositionTrue();
    /// distance 7, height 8, and the toggle state set.
    void ChangeCameraHeights();

protected:
    void onStart() override;
    void onTick() override;
};
