#pragma once
// The physics world's private state: the Bullet objects and, per body, the records that map
// Bullet's objects and compound children back to our ids. Shared by the physics_world*.cpp files.
//
// A body is one btRigidBody holding its solid colliders (the shape itself when there is a single
// one at the body's origin, a compound otherwise). Each trigger is a collision object of its own
// that follows the body, because Bullet's no-response flag is per object, not per child.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/physics/body_desc.h"
#include "platform/physics/pair_filter.h"
#include "platform/physics/touch_tracker.h"

namespace platform {

struct ColliderRecord {
    ObjectId owner = 0;
    bool trigger = false;
    LayerMask layer = kDefaultLayer;
    LayerMask mask = kAllLayers;
    /// Collider space relative to the body.
    btTransform local = btTransform::getIdentity();
    /// Shape centre in collider space.
    btVector3 centre{0, 0, 0};
    /// Keeps a mesh's triangles alive for `meshData`, which points into them.
    std::shared_ptr<const TriangleMesh> mesh;
    std::unique_ptr<btStridingMeshInterface> meshData;
    std::unique_ptr<btCollisionShape> shape;
    /// Triggers only: the object of its own that follows the body.
    std::unique_ptr<btCollisionObject> object;

    /// The shape's pose relative to the body.
    btTransform offset() const { return local * btTransform(btQuaternion::getIdentity(), centre); }
};

struct BodyRecord {
    std::uint32_t generation = 0;
    bool alive = false;
    ObjectId owner = 0;
    float mass = 0.0f;
    bool kinematic = false;
    bool enabled = true;
    bool allowSleep = true;
    /// True while its objects are in the Bullet world.
    bool linked = false;
    std::vector<ColliderRecord> colliders;
    /// Indices of the solid colliders; compound child i is collider `solids[i]`.
    std::vector<std::uint32_t> solids;
    /// Union of the solid colliders' layers and masks, for Bullet's broadphase.
    LayerMask solidLayer = 0;
    LayerMask solidMask = 0;
    btVector3 inertia{0, 0, 0};
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::unique_ptr<btRigidBody> rigid;
    /// Targets of movePosition/moveRotation, applied at the next step.
    std::optional<btVector3> targetPosition;
    std::optional<btQuaternion> targetRotation;

    BodyKind kind() const { return bodyKind(mass, kinematic); }
    /// True for dynamic and kinematic bodies, the ones the event rules count as "a body".
    bool hasBody() const { return kind() != BodyKind::Static; }
    /// The collider a contact point or ray hit on the rigid body belongs to; `child` is Bullet's
    /// child index (meaningless unless the shape is a compound of several). Nothing when unknown.
    std::optional<std::uint32_t> solidIndex(int child) const;
};

struct WorldState {
    explicit WorldState(Log& log);
    ~WorldState();

    Log& log;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter{*this};
    std::vector<BodyRecord> bodies;
    std::vector<std::uint32_t> freeSlots;
    TouchTracker touches;
    /// Slots of bodies with a move pending for the next step.
    std::vector<std::uint32_t> moved;
    /// Slots of dynamic and kinematic bodies with triggers, which follow them every step;
    /// rebuilt when stale. Static bodies place their triggers when they change.
    std::vector<std::uint32_t> followers;
    bool followersStale = true;
    /// Scratch list of the pairs touching after a step.
    std::vector<TouchPair> touching;

    /// The live body `id` names, or null after logging that `action` got a stale id.
    BodyRecord* find(BodyId id, const char* action);
    const BodyRecord* find(BodyId id, const char* action) const;
    /// The collider of a Bullet object this world made, for a contact point or ray hit on it.
    const ColliderRecord* colliderOf(const btCollisionObject* object, int child, ColliderId& idOut) const;
    /// The same for an object's tag; nothing when the tag or child is unknown.
    std::optional<ColliderId> colliderAt(ObjectTag tag, int child) const;

    /// Builds the body's solid shape (direct or compound) and its inertia, and hands it to the
    /// rigid body (made on first use); the body must be unlinked.
    void buildSolidShape(BodyRecord& body);
    /// The body's inertia (kg m^2) for its mass and solid `shape`.
    void updateInertia(BodyRecord& body, btCollisionShape& shape);
    /// Flags, mass and activation for the body's current kind; a body whose kind changes must
    /// be unlinked.
    void configureKind(BodyRecord& body);
    /// Puts the body's objects into the Bullet world, or takes them out.
    void link(BodyRecord& body);
    void unlink(BodyRecord& body);
    /// Wakes the sleeping bodies near `body` as it stands now (linked or not).
    void wakeAround(const BodyRecord& body);
    /// Puts the body at `to` at once, waking sleepers at both places; a kinematic body gets no
    /// sweep velocity from it.
    void teleport(BodyRecord& body, const btTransform& to);
    /// Moves the body's trigger objects to where the body is now.
    void placeTriggers(BodyRecord& body);
};

}  // namespace platform
