/*
 * Answers a wheel's ray query in two stages: the broadphase gathers the bodies whose bounding
 * boxes the ray crosses, then each body's shape is tested and the nearest entry kept. castRay owns
 * one Hit per query and castShape narrows it, descending compounds child by child; boxes take the
 * slab test, other shapes Bullet's own ray test. Fractions run from 0 at the ray's start to 1 at
 * its end, so a smaller one is nearer.
 */
#include "platform/vehicle/wheel_raycaster.h"

#include <cmath>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace platform {

// The ray in world space and the nearest entry so far. A new entry must be strictly below
// `fraction`, so one exactly at the ray's end does not count; `object` stays null until an entry
// is accepted.
struct WheelRaycaster::Hit {
    btVector3 from;
    btVector3 to;
    btScalar fraction = 1;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 1, 0};
    const btCollisionObject* object = nullptr;
};

namespace {

// Every collision object whose bounding box the ray crosses and that a wheel may stand on: not
// the car itself, not a trigger, only rigid bodies the chassis collides with.
struct Candidates final : btBroadphaseRayCallback {
    Candidates(const btVector3& from, const btVector3& to, const btRigidBody& chassis) : chassis_(chassis) {
        // `from` and `to` must differ: a zero-length ray has no direction to normalise.
        btVector3 direction = (to - from).normalized();
        for (int axis = 0; axis < 3; ++axis) {
            // A ray straight down, (0, -1, 0), gives inverses (large, -1, large) and signs (0, 1,
            // 0); the large value stands in for a division by zero.
            m_rayDirectionInverse[axis] = direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0 ? 1 : 0;
        }
        // The ray's length, as `direction` is a unit vector; it ends the broadphase search at
        // `to`.
        m_lambda_max = direction.dot(to - from);
        if (const btBroadphaseProxy* proxy = chassis.getBroadphaseHandle()) {
            group_ = proxy->m_collisionFilterGroup;
            mask_ = proxy->m_collisionFilterMask;
        }
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Both sides must accept each other, as in Bullet's default pair filter.
        const bool filtered = (proxy->m_collisionFilterGroup & mask_) != 0 && (group_ & proxy->m_collisionFilterMask) != 0;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (filtered && object != &chassis_ && object->hasContactResponse() && btRigidBody::upcast(object) != nullptr) {
            objects.push_back(object);
        }
        return true;
    }

    std::vector<const btCollisionObject*> objects;

private:
    const btRigidBody& chassis_;
    int group_ = btBroadphaseProxy::DefaultFilter;
    int mask_ = btBroadphaseProxy::AllFilter;
};

// Entry fraction of the segment from -> to into the box (slab method) with the face normal;
// false if the segment misses or starts inside.
bool boxEntry(const btBoxShape& box, const btTransform& toWorld, const btVector3& from, const btVector3& to,
              btScalar& fraction, btVector3& normal) {
    const btTransform toBox = toWorld.inverse();
    const btVector3 origin = toBox(from);
    // Rotation only: a difference of two points must not pick up the box's translation.
    const btVector3 direction = toBox.getBasis() * (to - from);
    const btVector3 half = box.getHalfExtentsWithMargin();
    btScalar enter = -BT_LARGE_FLOAT;
    btScalar exit = BT_LARGE_FLOAT;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this pair of faces, so there is nothing to divide by: the ray is either
        // outside them for its whole length or not limited by them.
        if (std::fabs(direction[axis]) < SIMD_EPSILON) {
            if (std::fabs(origin[axis]) > half[axis]) return false;
            continue;
        }
        // With half height 0.5, origin y 2 and direction y -3, these are 0.83 and 0.5; the swap
        // makes 0.5 the entry, through the top face.
        btScalar near = (-half[axis] - origin[axis]) / direction[axis];
        btScalar far = (half[axis] - origin[axis]) / direction[axis];
        if (near > far) std::swap(near, far);
        if (near > enter) enter = near, enterAxis = axis;
        exit = std::min(exit, far);
    }
    // A negative entry means the ray starts inside or past the box; entry after exit means it
    // leaves one pair of faces before reaching another.
    if (enterAxis < 0 || enter < 0 || enter > 1 || enter > exit) return false;
    btVector3 local(0, 0, 0);
    local[enterAxis] = direction[enterAxis] > 0 ? -1 : 1;
    fraction = enter;
    normal = toWorld.getBasis() * local;
    return true;
}

}  // namespace

WheelRaycaster::WheelRaycaster(btCollisionWorld& world, const btRigidBody& chassis)
    : world_(world), chassis_(chassis) {}

void WheelRaycaster::castShape(const btCollisionObject& object, const btCollisionShape& shape,
                               const btTransform& toWorld, Hit& best) const {
    if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            // Child transforms are relative to their parent, so they multiply up on the way down;
            // `object` stays the owning body at any depth.
            castShape(object, *compound.getChildShape(i), toWorld * compound.getChildTransform(i), best);
        }
        return;
    }
    btScalar fraction = 1;
    btVector3 normal(0, 1, 0);
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        if (!boxEntry(static_cast<const btBoxShape&>(shape), toWorld, best.from, best.to, fraction, normal)) return;
    } else {
        btCollisionWorld::ClosestRayResultCallback single(best.from, best.to);
        // Starting from the best fraction lets Bullet drop anything farther than what is already
        // found.
        single.m_closestHitFraction = best.fraction;
        const btTransform fromT(btMatrix3x3::getIdentity(), best.from);
        const btTransform toT(btMatrix3x3::getIdentity(), best.to);
        btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(&object), &shape, toWorld, single);
        if (!single.hasHit()) return;
        fraction = single.m_closestHitFraction;
        normal = single.m_hitNormalWorld.normalized();
    }
    if (fraction >= best.fraction) return;
    best.fraction = fraction;
    best.point = best.from.lerp(best.to, fraction);
    best.normal = normal;
    best.object = &object;
}

// `result` is written only on a hit; on null the caller's values are left as they were.
void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    Candidates candidates(from, to, chassis_);
    world_.getBroadphase()->rayTest(from, to, candidates);
    Hit best{from, to};
    for (const btCollisionObject* object : candidates.objects) {
        castShape(*object, *object->getCollisionShape(), object->getWorldTransform(), best);
    }
    if (best.object == nullptr) return nullptr;
    result.m_hitPointInWorld = best.point;
    result.m_hitNormalInWorld = best.normal;
    result.m_distFraction = best.fraction;
    return const_cast<btCollisionObject*>(best.object);
}

}  // namespace platform
