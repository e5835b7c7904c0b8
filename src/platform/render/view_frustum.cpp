#include "platform/render/view_frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace platform {

ViewFrustum::ViewFrustum(const glm::mat4& viewProjection) {
    // Each plane is the sum or difference of the matrix's last row and one other row.
    const glm::mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        planes_[axis * 2] = rows[3] + rows[axis];
        planes_[axis * 2 + 1] = rows[3] - rows[axis];
    }
    for (glm::vec4& plane : planes_) plane /= glm::length(glm::vec3(plane));
}

bool ViewFrustum::touches(glm::vec3 centre, float radius) const {
    for (const glm::vec4& plane : planes_) {
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
    }
    return true;
}

}  // namespace platform
