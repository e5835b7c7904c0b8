#pragma once
// Private to render/: the six planes of a view-projection's clip volume, for culling spheres.

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

/// Clip volume of a view-projection matrix (GL clip depth -1..1).
class ViewFrustum {
  public:
    /// Extracts the planes of `viewProjection` (normals pointing inwards, normalised).
    explicit ViewFrustum(const glm::mat4& viewProjection);
    /// False only when the sphere lies entirely outside one plane.
    bool touches(glm::vec3 centre, float radius) const;

  private:
    std::array<glm::vec4, 6> planes_;
};

}  // namespace platform
