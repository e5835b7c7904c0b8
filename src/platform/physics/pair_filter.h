#pragma once
// Which Bullet objects may form a pair, and how our objects are tagged so that contact points and
// ray hits lead back to a body and a collider (private to the physics folder).

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <cstdint>
#include <optional>

#include "platform/physics/physics_types.h"

namespace platform {

struct WorldState;

/// Where an object this world made belongs: a body slot, and for a trigger's own object its
/// collider index (-1 for the body's rigid body).
struct ObjectTag {
    std::uint32_t body = 0;
    int collider = -1;
};

/// Marks `object` as belonging to `owner`'s body slot `body`.
void tagObject(btCollisionObject& object, const WorldState& owner, std::uint32_t body, int collider);
/// The tag of an object `owner` made; nothing for anyone else's objects.
inline std::optional<ObjectTag> tagOf(const btCollisionObject* object, const WorldState& owner) {
    if (object == nullptr || object->getUserPointer() != &owner) return std::nullopt;
    return ObjectTag{static_cast<std::uint32_t>(object->getUserIndex()), object->getUserIndex2()};
}

/// Stores a collider's layer and mask on its shape, where the compound child test reads them.
void tagShape(btCollisionShape& shape, LayerMask layer, LayerMask mask);
/// Installs the per-child layer test Bullet runs inside compound shapes. It reads only the
/// shapes' tags, so one process-wide installation serves every world.
void installChildLayerTest();

/// Broadphase test: layers both ways, never a body with itself, and no pair that can neither
/// push nor report (two static sides; two solids without a dynamic side).
class PairFilter : public btOverlapFilterCallback {
  public:
    explicit PairFilter(const WorldState& state) : state_(state) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

  private:
    const WorldState& state_;
};

}  // namespace platform
