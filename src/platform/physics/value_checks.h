#pragma once
// Checks on caller-given values (private to the physics folder).

#include <cmath>

#include "platform/physics/physics_types.h"

namespace platform {

inline bool isFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// Finite and far enough from zero to normalise.
inline bool isUsableRotation(glm::quat q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
           glm::length(q) > 1e-6f;
}

}  // namespace platform
