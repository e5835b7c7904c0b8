#pragma once
// The camera the 3D renderer draws from. World space is right-handed, metres, +Y up; the camera
// looks along its own -Z with +Y up on screen (OpenGL convention). A world that counts +Z as
// forward converts its poses before building a Camera.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace platform {

/// A perspective camera.
struct Camera {
    /// World to camera transform (rigid: rotation and translation only).
    glm::mat4 view{1.0f};
    /// Vertical field of view in degrees, 1..179.
    float fovYDegrees = 60.0f;
    /// Distance to the near clipping plane, metres (> 0).
    float nearPlane = 0.1f;
    /// Distance to the far clipping plane, metres (> nearPlane).
    float farPlane = 500.0f;

    /// A camera at `eye` looking at `target` with `up` (not parallel to the view) up on screen.
    static Camera lookAt(glm::vec3 eye, glm::vec3 target, glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f));
    /// A camera at `position` turned by `rotation` (camera local to world; identity looks along -Z).
    static Camera fromPose(glm::vec3 position, glm::quat rotation);

    /// The camera's position in world space.
    glm::vec3 position() const;
    /// The projection for a drawable of `aspect` = width / height (> 0), clip depth -1..1.
    /// Out-of-range settings are pulled into range rather than giving a broken matrix.
    glm::mat4 projection(float aspect) const;
    /// The near distance projection() uses: nearPlane, at least 0.0001 m.
    float clippedNear() const;
    /// The far distance projection() uses: farPlane, beyond clippedNear().
    float clippedFar() const;
};

}  // namespace platform
