#include "platform/physics/world_state.h"

#include <string>

#include "platform/physics/physics_world.h"

namespace platform {

namespace {

constexpr int kKindFlags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT;

// Metres around a body within which sleepers wake when it arrives, leaves or moves.
constexpr float kWakeReach = 0.05f;

// A body with only triggers still needs an inertia to fall: that of a 0.5 m sphere.
btVector3 fallbackInertia(float mass) {
    return btVector3(1, 1, 1) * (0.4f * mass * 0.25f);
}

}  // namespace

std::optional<std::uint32_t> BodyRecord::solidIndex(int child) const {
    if (solids.size() == 1) return solids.front();
    if (compound && child >= 0 && static_cast<std::size_t>(child) < solids.size()) return solids[child];
    return std::nullopt;
}

WorldState::WorldState(Log& logTo) : log(logTo) {
    world.setGravity(btVector3(0, PhysicsWorld::kGravity, 0));
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Only moving objects get new bounds each step; whatever moves a static body updates its own.
    world.setForceUpdateAllAabbs(false);
    installChildLayerTest();
}

WorldState::~WorldState() {
    for (BodyRecord& body : bodies)
        if (body.alive) unlink(body);
}

BodyRecord* WorldState::find(BodyId id, const char* action) {
    return const_cast<BodyRecord*>(std::as_const(*this).find(id, action));
}

const BodyRecord* WorldState::find(BodyId id, const char* action) const {
    if (id.valid() && id.index < bodies.size()) {
        const BodyRecord& body = bodies[id.index];
        if (body.alive && body.generation == id.generation) return &body;
    }
    log.error(std::string("physics ") + action + ": stale or unknown body id");
    return nullptr;
}

const ColliderRecord* WorldState::colliderOf(const btCollisionObject* object, int child,
                                             ColliderId& idOut) const {
    const auto tag = tagOf(object, *this);
    const auto id = tag ? colliderAt(*tag, child) : std::nullopt;
    if (!id) return nullptr;
    idOut = *id;
    return &bodies[id->body.index].colliders[id->index];
}

std::optional<ColliderId> WorldState::colliderAt(ObjectTag tag, int child) const {
    if (tag.body >= bodies.size()) return std::nullopt;
    const BodyRecord& body = bodies[tag.body];
    const auto index =
        tag.collider >= 0 ? std::optional<std::uint32_t>(tag.collider) : body.solidIndex(child);
    if (!body.alive || !index || *index >= body.colliders.size()) return std::nullopt;
    return ColliderId{BodyId{tag.body, body.generation}, *index};
}

void WorldState::buildSolidShape(BodyRecord& body) {
    body.solids.clear();
    body.solidLayer = 0;
    body.solidMask = 0;
    for (std::uint32_t i = 0; i < body.colliders.size(); ++i) {
        const ColliderRecord& c = body.colliders[i];
        if (c.trigger) continue;
        body.solids.push_back(i);
        body.solidLayer |= c.layer;
        body.solidMask |= c.mask;
    }

    // A single collider at the body's origin is used as it is; anything else needs a compound.
    body.compound.reset();
    btCollisionShape* shape = nullptr;
    if (body.solids.empty()) {
        if (!body.empty) body.empty = std::make_unique<btEmptyShape>();
        shape = body.empty.get();
    } else if (body.solids.size() == 1 &&
               body.colliders[body.solids[0]].offset() == btTransform::getIdentity()) {
        shape = body.colliders[body.solids[0]].shape.get();
    } else {
        body.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.solids.size()));
        for (std::uint32_t i : body.solids)
            body.compound->addChildShape(body.colliders[i].offset(), body.colliders[i].shape.get());
        shape = body.compound.get();
    }
    updateInertia(body, *shape);

    if (body.rigid) {
        body.rigid->setCollisionShape(shape);
        return;
    }
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
    body.rigid = std::make_unique<btRigidBody>(info);
}

void WorldState::updateInertia(BodyRecord& body, btCollisionShape& shape) {
    body.inertia = btVector3(0, 0, 0);
    if (body.mass <= 0.0f) return;
    if (body.solids.empty())
        body.inertia = fallbackInertia(body.mass);
    else
        shape.calculateLocalInertia(body.mass, body.inertia);
}

void WorldState::configureKind(BodyRecord& body) {
    btRigidBody& rigid = *body.rigid;
    const BodyKind kind = body.kind();
    // setMassProps(0) marks the body static, so the kind flags are written after it.
    rigid.setMassProps(kind == BodyKind::Dynamic ? body.mass : 0.0f,
                       kind == BodyKind::Dynamic ? body.inertia : btVector3(0, 0, 0));
    rigid.updateInertiaTensor();
    int flags = rigid.getCollisionFlags() & ~kKindFlags;
    int activation = ISLAND_SLEEPING;
    if (kind == BodyKind::Static) {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    } else if (kind == BodyKind::Kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        activation = DISABLE_DEACTIVATION;
    } else {
        activation = body.allowSleep ? ACTIVE_TAG : DISABLE_DEACTIVATION;
    }
    rigid.setCollisionFlags(flags);
    rigid.forceActivationState(activation);
    rigid.setDeactivationTime(0);
    rigid.setInterpolationWorldTransform(rigid.getWorldTransform());

    // Triggers never push and move only with their body. They never sleep, so a body asleep in
    // a volume that appears around it is still seen.
    for (ColliderRecord& c : body.colliders) {
        if (!c.object) continue;
        const int kindFlag =
            body.hasBody() ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        c.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | kindFlag);
        c.object->forceActivationState(DISABLE_DEACTIVATION);
    }
}

void WorldState::link(BodyRecord& body) {
    if (body.linked) return;
    // Explicit group and mask: Bullet's defaults would file a kinematic body as static.
    world.addRigidBody(body.rigid.get(), static_cast<int>(body.solidLayer), static_cast<int>(body.solidMask));
    for (ColliderRecord& c : body.colliders)
        if (c.object)
            world.addCollisionObject(c.object.get(), static_cast<int>(c.layer), static_cast<int>(c.mask));
    body.linked = true;
    wakeAround(body);
}

void WorldState::unlink(BodyRecord& body) {
    if (!body.linked) return;
    wakeAround(body);
    world.removeRigidBody(body.rigid.get());
    for (ColliderRecord& c : body.colliders)
        if (c.object) world.removeCollisionObject(c.object.get());
    body.linked = false;
}

void WorldState::wakeAround(const BodyRecord& body) {
    // Asleep bodies skip collision tests, so one resting on, in or under this body would not
    // notice it leave, arrive or move.
    struct Wake : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            static_cast<btCollisionObject*>(proxy->m_clientObject)->activate();
            return true;
        }
    } wake;
    btVector3 low, high;
    body.rigid->getCollisionShape()->getAabb(body.rigid->getWorldTransform(), low, high);
    const btVector3 reach(kWakeReach, kWakeReach, kWakeReach);
    broadphase.aabbTest(low - reach, high + reach, wake);
}

void WorldState::teleport(BodyRecord& body, const btTransform& to) {
    btRigidBody& rigid = *body.rigid;
    if (body.linked) wakeAround(body);
    rigid.setWorldTransform(to);
    rigid.setInterpolationWorldTransform(to);
    rigid.activate();
    placeTriggers(body);
    if (!body.linked) return;
    // Static boxes are not refreshed every step, and rays asked before it must see the body.
    world.updateSingleAabb(&rigid);
    for (ColliderRecord& c : body.colliders)
        if (c.object) world.updateSingleAabb(c.object.get());
    wakeAround(body);
}

void WorldState::placeTriggers(BodyRecord& body) {
    const btTransform& at = body.rigid->getWorldTransform();
    for (ColliderRecord& c : body.colliders)
        if (c.object) c.object->setWorldTransform(at * c.offset());
}

}  // namespace platform
