#pragma once
// A scene object's placement. Local position, rotation and scale are stored relative to the
// parent; world values are derived on request from the parent chain. The local-to-world matrix
// is kept between requests: a local change marks the transform and its subtree stale, and the
// next read rebuilds it from the parent's (so reading an unmoved object's world pose costs no
// walk up its ancestors). Axes: +x right, +y up, +z forward; Euler angles are degrees applied
// z, then x, then y (roll, pitch, yaw).

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    /// The parent's transform, or nullptr for a root.
    Transform* parent() const;

    /// World position in metres.
    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    /// World rotation.
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    /// World rotation as Euler angles in degrees, each in [0, 360).
    glm::vec3 eulerAngles() const;
    /// eulerAngles().y alone, in [0, 360): the heading about the up axis, for code that follows
    /// a heading every frame (one arctangent instead of a full decomposition).
    float eulerYaw() const;
    void setEulerAngles(const glm::vec3& degrees);

    const glm::vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        changed();
    }
    const glm::quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& q) {
        localRotation_ = glm::normalize(q);
        changed();
    }
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s) {
        localScale_ = s;
        changed();
    }

    /// Unit axes of the world rotation.
    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    /// Turns so that forward points at `target` (world), keeping `worldUp` as up where possible.
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    /// Rotates by `degrees` about the world axis through `point`, moving and turning the object.
    void rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    /// Moves by `delta` in world space.
    void translate(const glm::vec3& delta) { setPosition(position() + delta); }

    /// Local-to-world matrix including scale (rebuilt only after this transform, an ancestor or
    /// the parent link changed).
    glm::mat4 localToWorld() const;

    /// Grows whenever this transform's local values change; summed up the parent chain it tells
    /// whether the world pose may have changed (engine parts use it to skip unchanged objects).
    uint64_t version() const { return version_; }
    uint64_t chainVersion() const;
    /// Changes (grows) whenever the world pose may have changed since the last call: this
    /// transform's or an ancestor's local values, or its parent. Equal values of two calls mean
    /// an unchanged world pose; no walk up the parents when nothing moved.
    uint64_t worldVersion() const;

    /// Euler degrees (z, then x, then y) to a quaternion and back; angles returned in [0, 360).
    static glm::quat fromEuler(const glm::vec3& degrees);
    static glm::vec3 toEuler(const glm::quat& q);

private:
    friend class GameObject;  // re-parenting makes the subtree's world values stale
    void changed() {
        ++version_;
        if (!worldStale_) markWorldStale();
    }
    /// Marks this transform and its subtree stale, stopping at transforms already stale (below a
    /// stale transform every one is stale too, so the walk only covers what was read since).
    void markWorldStale();

    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    uint64_t version_ = 0;
    mutable glm::mat4 world_{1.0f};  // local-to-world, valid while !worldStale_
    mutable bool worldStale_ = true;
    mutable uint64_t worldVersion_ = 0;  // grows each time the world values go stale
};

}  // namespace platform
