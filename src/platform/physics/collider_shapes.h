#pragma once
// Bullet shapes for collider descriptions (private to the physics folder).

#include "platform/physics/world_state.h"

namespace platform {

/// A collider record for a checked `desc`: its data, its tagged Bullet shape and, for a mesh,
/// the triangle interface the shape reads. The trigger object is left to the world.
ColliderRecord makeCollider(const ColliderDesc& desc);

}  // namespace platform
