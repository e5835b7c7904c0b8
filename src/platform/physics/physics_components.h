#pragma once
// Physics on scene objects. A Rigidbody makes its object a moving body; colliders on the object
// and on descendants without a Rigidbody of their own are its shapes. Colliders with no Rigidbody
// above them are static: each such object is a static body. Bodies follow their objects into and
// out of the active hierarchy (an inactive object's colliders leave the world at once).

#include <functional>
#include <memory>
#include <optional>

#include "platform/core/component.h"
#include "platform/physics/body_desc.h"
#include "platform/physics/physics_types.h"

namespace platform {

class PhysicsModule;

class Rigidbody : public Component {
public:
    float mass = 1.0f;  ///< kg, > 0
    bool canSleep = true;  ///< false for bodies driven every step (cars)
    /// Called just before this object's body leaves the world (code that holds the Bullet body,
    /// such as the car's vehicle, lets go of it here).
    std::function<void()> beforeBodyRemoved;

    bool isKinematic() const { return kinematic_; }
    /// Kinematic bodies stop moving on their own and stop touching static colliders, from the next
    /// step on; dynamic bodies can still hit them.
    void setKinematic(bool kinematic);
    /// Newtons, applied over the next step (continuous).
    void addForce(glm::vec3 force);
    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 v);
    /// For kinematic bodies: moves there over the next step, pushing what is in the way.
    void movePosition(glm::vec3 position);
    void moveRotation(glm::quat rotation);

    /// The pose to draw at `alpha` (0..1) of the way from the previous step to the last one.
    Pose renderPose(float alpha) const;

protected:
    void onActiveInHierarchyChanged(bool active) override;

private:
    friend class PhysicsModule;
    bool kinematic_ = false;
    Pose previous_, current_;
    bool havePoses_ = false;
};

/// Shared by every collider shape.
class Collider : public Component {
public:
    bool isTrigger = false;
    LayerMask layer = kDefaultLayer;
    LayerMask mask = kAllLayers;
    /// The shape's description, sizes scaled by `scale` (the object's scale relative to its body).
    virtual ColliderDesc describe(ObjectId owner, glm::vec3 scale) const = 0;

protected:
    void onActiveInHierarchyChanged(bool active) override;
    /// Tells the world about a new centre (used from the next step).
    void centreChanged(glm::vec3 centre);

private:
    friend class PhysicsModule;
    std::optional<ColliderId> id_;
};

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};
    glm::vec3 centre() const { return centre_; }
    void setCentre(glm::vec3 c) {
        centre_ = c;
        centreChanged(c);
    }
    ColliderDesc describe(ObjectId owner, glm::vec3 scale) const override;

private:
    glm::vec3 centre_{0.0f};
};

class SphereCollider : public Collider {
public:
    glm::vec3 centre{0.0f};
    float radius = 0.5f;
    ColliderDesc describe(ObjectId owner, glm::vec3 scale) const override;
};

class CapsuleCollider : public Collider {
public:
    glm::vec3 centre{0.0f};
    float radius = 0.5f;
    float height = 2.0f;  ///< end to end, caps included
    Axis axis = Axis::Y;
    ColliderDesc describe(ObjectId owner, glm::vec3 scale) const override;
};

/// Static triangles (ramps, curved kerbs); only for objects without a Rigidbody.
class MeshCollider : public Collider {
public:
    std::shared_ptr<const TriangleMesh> mesh;
    ColliderDesc describe(ObjectId owner, glm::vec3 scale) const override;
};

}  // namespace platform
