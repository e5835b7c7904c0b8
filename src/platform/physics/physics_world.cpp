// Body lifetime and kind: adding, removing, enabling, kinematic switching, Bullet accessors.

#include "platform/physics/physics_world.h"

#include <string>

#include "platform/physics/bullet_math.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/world_state.h"

namespace platform {

// WorldState is complete in this file but only forward-declared in the header, so the code that
// creates and destroys it has to live here.
PhysicsWorld::PhysicsWorld(Log& log) : state_(std::make_unique<WorldState>(log)) {}

PhysicsWorld::~PhysicsWorld() = default;

// The description is checked before anything is touched, so a rejected body uses up no slot and
// leaves nothing to undo.
BodyId PhysicsWorld::addBody(const BodyDesc& desc) {
    WorldState& s = *state_;
    if (const std::string why = checkBodyDesc(desc); !why.empty()) {
        s.log.error("physics addBody (object " + std::to_string(desc.owner) + "): " + why);
        return {};
    }

    // With no free slot the new index is the old size: three records give slot 3. Otherwise the
    // slot freed last is reused, and its record already carries the raised generation that
    // removeBody left there.
    std::uint32_t slot = static_cast<std::uint32_t>(s.bodies.size());
    if (s.freeSlots.empty()) {
        s.bodies.emplace_back();
    } else {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    }
    BodyRecord& body = s.bodies[slot];
    body.alive = true;
    body.owner = desc.owner;
    body.mass = desc.mass;
    body.kinematic = desc.kinematic;
    body.allowSleep = desc.allowSleep;
    for (const ColliderDesc& c : desc.colliders) body.colliders.push_back(makeCollider(c));

    // Creates the btRigidBody that the lines below tag and place. It reads the collider records,
    // so they must all exist by now.
    s.buildSolidShape(body);
    tagObject(*body.rigid, s, slot, -1);
    // The pose goes in before configureKind, which copies it to the interpolation pose, and before
    // placeTriggers, which positions triggers relative to it.
    body.rigid->setWorldTransform(toBt(desc.pose));
    for (std::uint32_t i = 0; i < body.colliders.size(); ++i) {
        ColliderRecord& c = body.colliders[i];
        // Solid colliders share the rigid body, tagged -1; each trigger gets an object of its own,
        // tagged with its collider index.
        if (!c.trigger) continue;
        c.object = std::make_unique<btCollisionObject>();
        c.object->setCollisionShape(c.shape.get());
        tagObject(*c.object, s, slot, static_cast<int>(i));
    }
    s.configureKind(body);
    s.placeTriggers(body);
    s.link(body);
    s.followersStale = true;
    return {slot, body.generation};
}

// The body leaves the Bullet world before its record is reset, because the reset destroys objects
// that world still points to. Raising the generation makes old ids fail: once {2, 0} is removed,
// slot 2 holds generation 1 and the next body there is {2, 1}.
void PhysicsWorld::removeBody(BodyId id) {
    WorldState& s = *state_;
    BodyRecord* body = s.find(id, "removeBody");
    if (!body) return;
    s.unlink(*body);
    const std::uint32_t nextGeneration = body->generation + 1;
    *body = BodyRecord{};
    body->generation = nextGeneration;
    s.freeSlots.push_back(id.index);
    s.followersStale = true;
}

// Makes the same test as WorldState::find but logs nothing, so asking about a stale id is not an
// error.
bool PhysicsWorld::contains(BodyId id) const {
    const WorldState& s = *state_;
    return id.valid() && id.index < s.bodies.size() && s.bodies[id.index].alive &&
           s.bodies[id.index].generation == id.generation;
}

void PhysicsWorld::setEnabled(BodyId id, bool enabled) {
    WorldState& s = *state_;
    BodyRecord* body = s.find(id, "setEnabled");
    if (!body || body->enabled == enabled) return;
    body->enabled = enabled;
    if (!enabled) {
        s.unlink(*body);
        return;
    }
    // Moves made while it was out are jumps, not sweeps.
    body->rigid->setInterpolationWorldTransform(body->rigid->getWorldTransform());
    s.placeTriggers(*body);
    s.link(*body);
    // A body that was asleep when disabled may have lost its support since, so it has to be
    // simulated again.
    body->rigid->activate();
}

bool PhysicsWorld::enabled(BodyId id) const {
    const BodyRecord* body = state_->find(id, "enabled");
    return body && body->enabled;
}

void PhysicsWorld::setKinematic(BodyId id, bool kinematic) {
    WorldState& s = *state_;
    BodyRecord* body = s.find(id, "setKinematic");
    if (!body || body->kinematic == kinematic) return;
    // Bullet files a body by kind when it is added, so the body goes out and back in.
    s.unlink(*body);
    body->kinematic = kinematic;
    btRigidBody& rigid = *body->rigid;
    // Motion, forces and pending moves from the old kind must not carry over. The slot may stay in
    // the moved list, where applyMoves skips a body without targets.
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
    rigid.clearForces();
    body->targetPosition.reset();
    body->targetRotation.reset();
    // Mass and flags must match the new kind before link, since Bullet files the body by them. A
    // disabled body is only configured here and joins the world in setEnabled.
    s.configureKind(*body);
    if (body->enabled) s.link(*body);
    s.followersStale = true;
}

BodyKind PhysicsWorld::kind(BodyId id) const {
    const BodyRecord* body = state_->find(id, "kind");
    return body ? body->kind() : BodyKind::Static;
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() {
    return state_->world;
}

// The world keeps ownership. The pointer survives kind switches and shape rebuilds, which reuse
// the same rigid body, but dangles after removeBody.
btRigidBody* PhysicsWorld::bulletBody(BodyId id) {
    BodyRecord* body = state_->find(id, "bulletBody");
    return body ? body->rigid.get() : nullptr;
}

}  // namespace platform
