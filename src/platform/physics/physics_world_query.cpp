// Ray queries for cameras and the autopilot.

#include <cmath>

#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/value_checks.h"
#include "platform/physics/world_state.h"

namespace platform {

namespace {

// Closest hit on our solid colliders, testing each compound child's own layer.
struct ClosestSolid : btCollisionWorld::RayResultCallback {
    ClosestSolid(const WorldState& state, LayerMask layers) : s(state), mask(layers) {
        m_collisionFilterGroup = static_cast<int>(kAllLayers);
        m_collisionFilterMask = static_cast<int>(layers);
    }

    // Coarse test for a whole body. The group holds the layers of all its solids combined, so
    // solids on layers 1 and 4 give group 5, and a ray with mask 4 passes even if it then meets
    // the layer 1 child. addSingleResult settles that per collider.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const bool trigger = object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
        return !trigger && tagOf(object, s) &&
               (static_cast<LayerMask>(proxy->m_collisionFilterGroup) & mask) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound, Bullet puts the child index in m_triangleIndex. A bare shape may come
        // without shape info; -1 then still resolves, since a body with one solid ignores the
        // child number.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderId id;
        const ColliderRecord* c = s.colliderOf(result.m_collisionObject, child, id);
        // Returning the fraction unchanged rejects the hit without shortening the ray, so a
        // collider behind this one can still be found.
        if (!c || (c->layer & mask) == 0) return m_closestHitFraction;
        // Bullet skips hits beyond this fraction, so each accepted hit replaces a farther one.
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        collider = id;
        return result.m_hitFraction;
    }

    const WorldState& s;
    LayerMask mask;
    btVector3 normal{0, 1, 0};
    ColliderId collider;
};

}  // namespace

std::optional<RayHit> PhysicsWorld::raycast(glm::vec3 from, glm::vec3 to, LayerMask mask) const {
    const WorldState& s = *state_;
    if (!isFinite(from) || !isFinite(to)) {
        s.log.error("physics raycast: segment is not finite");
        return std::nullopt;
    }
    // An empty segment has no direction, and an empty mask can match no layer.
    if (from == to || mask == 0) return std::nullopt;

    ClosestSolid callback(s, mask);
    s.world.rayTest(toBt(from), toBt(to), callback);
    // Only an accepted hit sets m_collisionObject, which hasHit tests, so the collider id below is
    // filled in.
    if (!callback.hasHit()) return std::nullopt;

    const BodyRecord& body = s.bodies[callback.collider.body.index];
    RayHit hit;
    // The fraction runs from 0 at the start to 1 at the end: 0.25 along a 10 m segment gives a
    // distance of 2.5 m.
    hit.distance = callback.m_closestHitFraction * glm::length(to - from);
    hit.point = from + (to - from) * callback.m_closestHitFraction;
    hit.normal = glm::normalize(toGlm(callback.normal));
    hit.collider = callback.collider;
    hit.colliderOwner = body.colliders[callback.collider.index].owner;
    hit.bodyOwner = body.owner;
    return hit;
}

}  // namespace platform
