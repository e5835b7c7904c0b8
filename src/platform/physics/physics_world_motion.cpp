// Moving bodies between steps: forces, velocities, kinematic moves, teleports, collider centres.

#include <cmath>
#include <string>

#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/value_checks.h"
#include "platform/physics/world_state.h"

namespace platform {

namespace {

// The body named by `id` when `valueOk`, else null after logging why.
BodyRecord* findFor(WorldState& s, BodyId id, const char* action, bool valueOk) {
    // The value is checked before the id, so a call with both wrong logs one error, about the
    // value.
    if (!valueOk) {
        s.log.error(std::string("physics ") + action + ": value is not finite, or a rotation is zero");
        return nullptr;
    }
    return s.find(id, action);
}

}  // namespace

void PhysicsWorld::addForce(BodyId id, glm::vec3 force) {
    BodyRecord* body = findFor(*state_, id, "addForce", isFinite(force));
    if (!body || body->kind() != BodyKind::Dynamic || !body->enabled) return;
    body->rigid->applyCentralForce(toBt(force));
    // Bullet does not integrate a sleeping body and clears forces at the end of the step, so
    // without waking it the push would be lost.
    body->rigid->activate();
}

void PhysicsWorld::setVelocity(BodyId id, glm::vec3 velocity) {
    BodyRecord* body = findFor(*state_, id, "setVelocity", isFinite(velocity));
    // Unlike addForce, this accepts a disabled dynamic body, which then has the new velocity when
    // it is enabled again.
    if (!body || body->kind() != BodyKind::Dynamic) return;
    body->rigid->setLinearVelocity(toBt(velocity));
    body->rigid->activate();
}

glm::vec3 PhysicsWorld::velocity(BodyId id) const {
    const BodyRecord* body = state_->find(id, "velocity");
    return body ? toGlm(body->rigid->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::movePosition(BodyId id, glm::vec3 position) {
    BodyRecord* body = findFor(*state_, id, "movePosition", isFinite(position));
    if (!body) return;
    // The slot is listed only when the first target is set, so two movePosition calls and one
    // moveRotation before a step add one entry, and the later position wins.
    if (!body->targetPosition && !body->targetRotation) state_->moved.push_back(id.index);
    body->targetPosition = toBt(position);
}

void PhysicsWorld::moveRotation(BodyId id, glm::quat rotation) {
    BodyRecord* body = findFor(*state_, id, "moveRotation", isUsableRotation(rotation));
    if (!body) return;
    if (!body->targetPosition && !body->targetRotation) state_->moved.push_back(id.index);
    // Any usable length is accepted and scaled to a unit quaternion: (2, 0, 0, 0) becomes (1, 0,
    // 0, 0).
    body->targetRotation = toBt(glm::normalize(rotation));
}

// Targets set by movePosition or moveRotation do not show here until step has applied them.
Pose PhysicsWorld::pose(BodyId id) const {
    const BodyRecord* body = state_->find(id, "pose");
    return body ? toPose(body->rigid->getWorldTransform()) : Pose{};
}

void PhysicsWorld::setPose(BodyId id, const Pose& pose) {
    WorldState& s = *state_;
    BodyRecord* body = findFor(s, id, "setPose", isFinite(pose.position) && isUsableRotation(pose.rotation));
    if (!body) return;
    s.teleport(*body, toBt(pose));
    // A move left pending would pull the body away from its new pose at the next step.
    body->targetPosition.reset();
    body->targetRotation.reset();
}

void PhysicsWorld::setColliderCentre(ColliderId id, glm::vec3 centre) {
    WorldState& s = *state_;
    BodyRecord* body = findFor(s, id.body, "setColliderCentre", isFinite(centre));
    if (!body) return;
    // The index counts triggers as well as solids, in the order the colliders were added.
    if (id.index >= body->colliders.size()) {
        s.log.error("physics setColliderCentre: the body has no collider " + std::to_string(id.index));
        return;
    }
    ColliderRecord& collider = body->colliders[id.index];
    collider.centre = toBt(centre);
    // A trigger has its own object, so moving it changes neither the solid shape nor the inertia.
    if (collider.trigger) {
        s.placeTriggers(*body);
        return;
    }

    // Wakes the neighbours at the old bounds, while the old shape is still in place; those at the
    // new bounds are woken after the change.
    if (body->linked) s.wakeAround(*body);
    // Applies the same rule as buildSolidShape: a compound is needed for several solids, or for
    // one whose offset is not identity. A lone solid moved back to the origin therefore takes the
    // rebuild path below.
    const bool stillCompound =
        body->compound && (body->solids.size() > 1 || collider.offset() != btTransform::getIdentity());
    if (stillCompound) {
        // Compound children follow the solids list, not the collider index: with solid, trigger,
        // solid, the list is {0, 2} and collider 2 is child 1.
        for (std::size_t child = 0; child < body->solids.size(); ++child)
            if (body->solids[child] == id.index)
                body->compound->updateChildTransform(static_cast<int>(child), collider.offset());
        // Moving a child changes the inertia, and configureKind is what passes the new value to
        // Bullet.
        s.updateInertia(*body, *body->compound);
        s.configureKind(*body);
        if (body->linked) {
            // Bullet does not refresh a static body's bounds each step, and a ray cast before the
            // next step needs the new ones too.
            s.world.updateSingleAabb(body->rigid.get());
            s.wakeAround(*body);
        }
        return;
    }
    // Between a bare shape and a compound the body's shape changes, which Bullet takes only
    // from a body outside the world.
    const bool relink = body->linked;
    // The linked flag was saved first because unlink clears it. A disabled body gets its new shape
    // but stays out of the world.
    s.unlink(*body);
    s.buildSolidShape(*body);
    s.configureKind(*body);
    if (relink) s.link(*body);
}

}  // namespace platform
