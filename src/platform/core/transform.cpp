/*
 * Converts between a transform's local values and world values through the parent chain. World
 * setters bring their argument into the parent's space and end in the local setters, which mark
 * the subtree stale; localToWorld rebuilds a stale matrix on the next read, parents first. Const
 * reads can write this cache, so reads from several threads need outside synchronisation.
 */
#include "transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

#include "game_object.h"

namespace platform {

namespace {
float wrapDegrees(float d) {
    // fmod keeps the sign of d, so a negative remainder gets one turn added: -450 leaves -90,
    // which becomes 270.
    float w = std::fmod(d, 360.0f);
    if (w < 0.0f) w += 360.0f;
    // fmod can give exactly 360 after rounding of a tiny negative value.
    return w >= 360.0f ? 0.0f : w;
}
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

glm::quat Transform::rotation() const {
    glm::quat q = localRotation_;
    // Each ancestor multiplies on the left, so the root's rotation is applied last. Using the
    // local rotations rather than world_ keeps scale out of the result.
    for (Transform* p = parent(); p; p = p->parent()) q = p->localRotation_ * q;
    return q;
}

void Transform::setRotation(const glm::quat& world) {
    Transform* p = parent();
    // World is parent times local, hence the inverse on the left: under a parent yawed 90, a world
    // yaw of 120 is stored as 30.
    setLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

glm::mat4 Transform::localToWorld() const {
    if (worldStale_) {
        const glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1.0f), localScale_);
        Transform* p = parent();
        // Asking the parent first also freshens the ancestors, so a fresh transform does not end
        // up below a stale one; markWorldStale relies on that when it stops at stale children.
        world_ = p ? p->localToWorld() * m : m;
        worldStale_ = false;
    }
    return world_;
}

// Several changes between two reads count once: after a read of 4, the first move makes it 5, and
// a second move finds the transform already stale and leaves it at 5.
uint64_t Transform::worldVersion() const {
    // A value handed out must be taken while fresh: only the step from fresh to stale bumps it.
    if (worldStale_) localToWorld();
    return worldVersion_;
}

void Transform::markWorldStale() {
    worldStale_ = true;
    ++worldVersion_;
    for (size_t i = 0; i < owner_.childCount(); ++i) {
        Transform& child = owner_.child(i)->transform();
        if (!child.worldStale_) child.markWorldStale();
    }
}

glm::vec3 Transform::position() const {
    Transform* p = parent();
    return p ? glm::vec3(p->localToWorld() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

void Transform::setPosition(const glm::vec3& world) {
    Transform* p = parent();
    // Needs an invertible parent matrix, so no ancestor may have a zero scale component.
    setLocalPosition(p ? glm::vec3(glm::inverse(p->localToWorld()) * glm::vec4(world, 1.0f)) : world);
}

glm::quat Transform::fromEuler(const glm::vec3& d) {
    glm::mat4 m = glm::eulerAngleYXZ(glm::radians(d.y), glm::radians(d.x), glm::radians(d.z));
    return glm::normalize(glm::quat_cast(m));
}

glm::vec3 Transform::toEuler(const glm::quat& q) {
    float y = 0, x = 0, z = 0;
    // The angles come out as y, x, z and are returned as x, y, z; an x of -30 reads 330.
    glm::extractEulerAngleYXZ(glm::mat4_cast(q), y, x, z);
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

glm::vec3 Transform::eulerAngles() const { return toEuler(rotation()); }
float Transform::eulerYaw() const {
    // The z-x-y decomposition's yaw is the heading of the forward axis in the ground plane.
    const glm::vec3 f = forward();
    return wrapDegrees(glm::degrees(std::atan2(f.x, f.z)));
}
void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(fromEuler(degrees)); }
glm::vec3 Transform::localEulerAngles() const { return toEuler(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(fromEuler(degrees)); }

uint64_t Transform::chainVersion() const {
    uint64_t v = version_;
    for (Transform* p = parent(); p; p = p->parent()) v += p->version_;
    return v;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // A target at the object's own position gives no direction to normalize, so the rotation is
    // left alone.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // Looking straight along the up axis has no defined roll: pick any perpendicular up.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // The left-handed form turns +z onto dir, which is the axis forward() reports; the
    // right-handed one would aim -z.
    setRotation(glm::quatLookAtLH(dir, up));
}

void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    if (glm::length(axis) < 1e-9f) return;
    glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // The offset from the point is turned, then added back: 90 degrees about +y around the origin
    // carries (0, 0, 1) to (1, 0, 0).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

}  // namespace platform
