#pragma once
// Identifiers and small value types shared by the physics world's API. Units: metres, seconds,
// kilograms; y is up.

#include <compare>
#include <cstdint>
#include <limits>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform {

/// A scene object's id as the engine gives it; the physics world never interprets it except to
/// order events stably.
using ObjectId = std::uint64_t;

/// Collision layers are bits: a collider sits on the layers set in its `layer` and collides with
/// a collider whose layer intersects its `mask` (both ways).
using LayerMask = std::uint32_t;
/// Every layer.
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
/// The layer a collider sits on unless told otherwise.
inline constexpr LayerMask kDefaultLayer = 1u;

/// A body in one physics world. Generation-checked: after `removeBody` the old id stays invalid
/// even when its slot is reused.
struct BodyId {
    std::uint32_t index = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t generation = 0;

    /// False for a default-constructed id and for the id `addBody` returns on bad input. Says
    /// nothing about whether the body still exists (ask the world).
    bool valid() const { return index != std::numeric_limits<std::uint32_t>::max(); }
    auto operator<=>(const BodyId&) const = default;
};

/// One collider of a body: `index` is its position in `BodyDesc::colliders`.
struct ColliderId {
    BodyId body;
    std::uint32_t index = 0;

    auto operator<=>(const ColliderId&) const = default;
};

/// Position (m, world or parent space) and rotation (unit quaternion).
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// How a body moves. Static: never moves by itself and has no body in the event rules.
/// Kinematic: moved only by the caller, pushes dynamic bodies. Dynamic: simulated.
enum class BodyKind { Static, Kinematic, Dynamic };

}  // namespace platform
