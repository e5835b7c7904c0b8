/*
 * Decides which collision objects may meet, using layers, masks and the tags that tie an object to
 * a body slot and collider. The broadphase filter tests whole objects first; inside compound
 * shapes a global Bullet callback then tests child shapes by the layer and mask stored on them.
 * Both go through the same two-way layer test.
 */
#include "platform/physics/pair_filter.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <mutex>

#include "platform/physics/world_state.h"

namespace platform {

namespace {

// Both sides must accept each other: layer 1 with mask 2 against layer 2 with mask 4 fails,
// because 1 & 4 is 0.
bool layersMeet(LayerMask layerA, LayerMask maskA, LayerMask layerB, LayerMask maskB) {
    return (layerA & maskB) != 0 && (layerB & maskA) != 0;
}

// Untagged shapes keep Bullet's default index -1, which reads as "every layer".
bool childLayersMeet(const btCollisionShape* a, const btCollisionShape* b) {
    return layersMeet(static_cast<LayerMask>(a->getUserIndex()), static_cast<LayerMask>(a->getUserIndex2()),
                      static_cast<LayerMask>(b->getUserIndex()), static_cast<LayerMask>(b->getUserIndex2()));
}

}  // namespace

void tagObject(btCollisionObject& object, const WorldState& owner, std::uint32_t body, int collider) {
    object.setUserPointer(const_cast<WorldState*>(&owner));
    object.setUserIndex(static_cast<int>(body));
    object.setUserIndex2(collider);
}

void tagShape(btCollisionShape& shape, LayerMask layer, LayerMask mask) {
    shape.setUserIndex(static_cast<int>(layer));
    shape.setUserIndex2(static_cast<int>(mask));
}

void installChildLayerTest() {
    static std::once_flag once;
    // Bullet's callbacks are process globals, so call_once keeps worlds created on different
    // threads from racing to write them.
    std::call_once(once, [] {
        gCompoundChildShapePairCallback = childLayersMeet;
        gCompoundCompoundChildShapePairCallback = childLayersMeet;
    });
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if (!layersMeet(static_cast<LayerMask>(a->m_collisionFilterGroup),
                    static_cast<LayerMask>(a->m_collisionFilterMask),
                    static_cast<LayerMask>(b->m_collisionFilterGroup),
                    static_cast<LayerMask>(b->m_collisionFilterMask)))
        return false;
    const auto tagA = tagOf(static_cast<const btCollisionObject*>(a->m_clientObject), state_);
    const auto tagB = tagOf(static_cast<const btCollisionObject*>(b->m_clientObject), state_);
    // An object without this world's tag has no body record to look up, so layers alone decide.
    if (!tagA || !tagB) return true;
    if (tagA->body == tagB->body) return false;

    const BodyRecord& bodyA = state_.bodies[tagA->body];
    const BodyRecord& bodyB = state_.bodies[tagB->body];
    // This also drops a static trigger against static geometry.
    if (!bodyA.hasBody() && !bodyB.hasBody()) return false;
    const bool solids = tagA->collider < 0 && tagB->collider < 0;
    // A trigger's own object has a collider index of 0 or more, so it passes here even against a
    // kinematic body; two solids need a dynamic side.
    return !solids || bodyA.kind() == BodyKind::Dynamic || bodyB.kind() == BodyKind::Dynamic;
}

}  // namespace platform
