/*
 * Builds the view matrix from a target or a pose and the projection from the lens fields, limiting
 * bad values on use and leaving the stored fields as they are.
 */
#include "platform/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include <algorithm>

namespace platform {

Camera Camera::lookAt(glm::vec3 eye, glm::vec3 target, glm::vec3 up) {
    Camera camera;
    camera.view = glm::lookAt(eye, target, up);
    return camera;
}

Camera Camera::fromPose(glm::vec3 position, glm::quat rotation) {
    Camera camera;
    // Normalising keeps the pose rigid; a quaternion of another length would bring scale into the
    // view.
    const glm::mat4 pose =
        glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(glm::normalize(rotation));
    camera.view = glm::inverse(pose);
    return camera;
}

glm::vec3 Camera::position() const {
    return glm::vec3(glm::inverse(view)[3]);
}

float Camera::clippedNear() const {
    return std::max(nearPlane, 1e-4f);
}

float Camera::clippedFar() const {
    // The margin keeps far beyond near, as the projection divides by their difference: near 0.1
    // and far 0.05 give far 0.1001.
    return std::max(farPlane, clippedNear() * 1.001f);
}

glm::mat4 Camera::projection(float aspect) const {
    const float fov = glm::radians(std::clamp(fovYDegrees, 1.0f, 179.0f));
    return glm::perspective(fov, std::max(aspect, 1e-4f), clippedNear(), clippedFar());
}

}  // namespace platform
