#pragma once
// The play scene's camera: trails the player's car from behind and above at an exact horizontal
// distance, easing its heading and height towards the car's with two damping rates. Preset
// operations switch between distance and height pairs. It never follows the car below the
// level's ground, and a bump can shake it for a moment.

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
    /// Whether bumps shake the view; false holds it steady (for players who want less motion).
    bool shakeEnabled = true;

    /// Toggles between the far view (10, 4) and the close view (6, 2.5).
    void ChangeCamera();
    void ChangeCameraPositionFalse() { ChangeCamera(); }
    /// distance 10, height 10.5; the toggle state stays.
    void ChangeCameraPositionTrue();
    /// distance 7, height 8, and the toggle state set.
    void ChangeCameraHeights();

    /// Shakes the view sideways and up for `seconds` (>= 0) by up to `metres` (>= 0), fading to
    /// nothing; a weaker shake does not cut short a stronger one under way. Does nothing while
    /// `shakeEnabled` is false.
    void shake(float seconds, float metres);
    /// Follows `car` from now on, held above the level's ground (the object tagged "ground").
    void follow(platform::Handle<platform::GameObject> car);

protected:
    void onStart() override;
    void onTick() override;

private:
    void applyShake(float dt);

    float groundTop_ = -1e30f;     // world height of the ground's top; the followed point stays above it
    glm::vec3 shakeOffset_{0.0f};  // the shake added after the last frame's placement
    float shakeLeft_ = 0.0f, shakeFor_ = 0.0f, shakeMetres_ = 0.0f;
};
