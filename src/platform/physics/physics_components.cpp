/*
 * Connects scene components to the physics world. Rigidbody calls look up their object's body
 * through the module and do nothing, or return zero velocity, when there is none. Activation
 * changes drop the affected body at once and queue its rebuild for the next flush. The describe
 * methods turn each collider's fields and a scale into the plain description from which the module
 * builds bodies.
 */
#include "physics_components.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/physics_module.h"

namespace platform {

namespace {
/// The module and the body of `c`'s object, building pending bodies first.
std::optional<std::pair<PhysicsModule*, BodyId>> bodyFor(const Component& c) {
    PhysicsModule* m = c.engine().service<PhysicsModule>();
    if (!m) return std::nullopt;
    auto id = m->bodyOf(c.gameObject());
    // Rebuilds are queued, so an object activated a moment ago may have no body yet; flushing here
    // lets a force or velocity set right after activation take effect.
    if (!id) {
        m->flush();
        id = m->bodyOf(c.gameObject());
    }
    if (!id) return std::nullopt;
    return std::make_pair(m, *id);
}
}  // namespace

void Rigidbody::setKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    // Stored before the lookup, because bodyFor may flush and the build reads this flag.
    kinematic_ = kinematic;
    if (auto b = bodyFor(*this)) b->first->world().setKinematic(b->second, kinematic);
}

void Rigidbody::addForce(glm::vec3 force) {
    if (auto b = bodyFor(*this)) b->first->world().addForce(b->second, force);
}

glm::vec3 Rigidbody::velocity() const {
    auto b = bodyFor(*this);
    return b ? b->first->world().velocity(b->second) : glm::vec3(0.0f);
}

void Rigidbody::setVelocity(glm::vec3 v) {
    if (auto b = bodyFor(*this)) b->first->world().setVelocity(b->second, v);
}

void Rigidbody::movePosition(glm::vec3 position) {
    if (auto b = bodyFor(*this)) b->first->world().movePosition(b->second, position);
}

void Rigidbody::moveRotation(glm::quat rotation) {
    if (auto b = bodyFor(*this)) b->first->world().moveRotation(b->second, rotation);
}

Pose Rigidbody::renderPose(float alpha) const {
    // Until a body is built there are no step poses to blend. Afterwards x = 1 then x = 3 at alpha
    // 0.25 draws at 1.5.
    if (!havePoses_) return {transform().position(), transform().rotation()};
    return {glm::mix(previous_.position, current_.position, alpha),
            glm::slerp(previous_.rotation, current_.rotation, alpha)};
}

void Rigidbody::onActiveInHierarchyChanged(bool active) {
    PhysicsModule* m = engine().service<PhysicsModule>();
    if (!m) return;
    m->drop(gameObject());
    // Makes renderPose follow the transform until the next build fills both poses again.
    havePoses_ = false;
    if (active) m->rebuild(gameObject());
}

void Collider::onActiveInHierarchyChanged(bool active) {
    PhysicsModule* m = engine().service<PhysicsModule>();
    if (!m) return;
    GameObject& owner = PhysicsModule::bodyOwnerOf(gameObject());
    m->drop(owner);
    // The rest of the body's shapes come back without this one.
    if (active || (&owner != &gameObject() && owner.activeInHierarchy() && !owner.destroyMarked())) m->rebuild(owner);
}

void Collider::centreChanged(glm::vec3 centre) {
    PhysicsModule* m = engine().service<PhysicsModule>();
    if (m && id_) m->world().setColliderCentre(*id_, centre);
}

ColliderDesc BoxCollider::describe(ObjectId owner, glm::vec3 scale) const {
    // The centre keeps the scale's sign while lengths must be positive: a scale of -2 turns centre
    // 0.5 into -1 and size 1 into 2.
    return ColliderDesc::box(owner, centre_ * scale, glm::abs(size * scale));
}

ColliderDesc SphereCollider::describe(ObjectId owner, glm::vec3 scale) const {
    glm::vec3 a = glm::abs(scale);
    // A sphere cannot stretch, so the largest axis wins: scale (1, 3, 2) turns radius 0.5 into
    // 1.5.
    float s = std::max({a.x, a.y, a.z});
    return ColliderDesc::sphere(owner, centre * scale, radius * s);
}

ColliderDesc CapsuleCollider::describe(ObjectId owner, glm::vec3 scale) const {
    glm::vec3 a = glm::abs(scale);
    float along = axis == Axis::X ? a.x : axis == Axis::Y ? a.y : a.z;
    // The radius takes the larger of the two scales across the axis. Along Y, scale (2, 3, 1)
    // turns height 2 into 6 and radius 0.5 into 1.
    float across = axis == Axis::X ? std::max(a.y, a.z) : axis == Axis::Y ? std::max(a.x, a.z) : std::max(a.x, a.y);
    return ColliderDesc::capsule(owner, centre * scale, radius * across, height * along, axis);
}

ColliderDesc MeshCollider::describe(ObjectId owner, glm::vec3 scale) const {
    if (!mesh || scale == glm::vec3(1.0f)) return ColliderDesc::triangles(owner, mesh);
    // The source triangles are const and may be shared with other colliders, so scaling works on a
    // copy; at unit scale the original is shared.
    auto scaled = std::make_shared<TriangleMesh>(*mesh);
    for (auto& v : scaled->vertices) v *= scale;
    return ColliderDesc::triangles(owner, scaled);
}

}  // namespace platform
