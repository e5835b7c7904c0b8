#pragma once
// A third-person camera that keeps the offset from the followed object it had when the scene
// started, easing towards it each frame by spherical interpolation of the two positions as
// vectors from the world origin. Horizontal pointer movement can swing the offset round the
// object, and the camera can keep facing it.

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

class MyCameraScript : public platform::Behaviour {
public:
    /// The followed object; without one the camera stays put.
    platform::Handle<platform::GameObject> PlayerTransform;
    /// Share of the way covered each frame (clamped to 0..1; 1 holds the offset exactly).
    float SmoothFactor = 0.5f;
    /// Keep facing the followed object.
    bool LookAtPlayer = false;
    /// "Mouse X" swings the offset round the followed object (and the camera faces it).
    bool RotateAroundPlayer = true;
    /// Degrees of swing per unit of "Mouse X".
    float RotationSpeed = 5.0f;

protected:
    void onStart() override;
    void onTick() override;

private:
    glm::vec3 _Cameraoffset{0.0f};  // camera position relative to the followed object
};
