#pragma once
// One scene's rigid-body simulation on Bullet. The engine adds bodies for its scene objects,
// steps the world at a fixed rate and delivers the events each step returns; Bullet stays inside
// except for the two accessors the vehicle code needs.
//
// Calls between steps take effect at the next step unless a declaration says otherwise. A stale
// or unknown id logs an error and changes nothing; queries on one return neutral values.

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/log.h"
#include "platform/physics/body_desc.h"
#include "platform/physics/physics_events.h"
#include "platform/physics/physics_types.h"

class btDiscreteDynamicsWorld;
class btRigidBody;

namespace platform {

struct WorldState;

/// The closest solid collider a ray met.
struct RayHit {
    /// World point (m) where the ray entered the collider.
    glm::vec3 point{0.0f};
    /// Unit surface normal at `point`, facing the ray's start.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    /// Metres from the ray's start to `point`.
    float distance = 0.0f;
    ColliderId collider;
    ObjectId colliderOwner = 0;
    ObjectId bodyOwner = 0;
};

class PhysicsWorld {
  public:
    /// Gravity, metres per second squared along y.
    static constexpr float kGravity = -9.81f;

    /// An empty world; errors go to `log`, which must outlive the world.
    explicit PhysicsWorld(Log& log);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Adds an enabled body. Bad input (see `checkBodyDesc`) logs the reason and returns an
    /// invalid id.
    BodyId addBody(const BodyDesc& desc);
    /// Removes the body and its colliders at once; its ids turn stale.
    void removeBody(BodyId body);
    /// True while `body` names a body of this world.
    bool contains(BodyId body) const;

    /// A disabled body leaves the simulation at once: no collisions, no events, not hit by rays;
    /// it keeps its pose and velocity. Re-enabling puts it back as it was.
    void setEnabled(BodyId body, bool enabled);
    bool enabled(BodyId body) const;

    /// Kinematic: no gravity, forces or pushes, velocities zeroed, frozen until moved. Back to
    /// dynamic with its mass (static if its mass is 0), at rest.
    void setKinematic(BodyId body, bool kinematic);
    /// Static, kinematic or dynamic as of now.
    BodyKind kind(BodyId body) const;

    /// Newtons through the centre of mass, applied over the next step only; enabled dynamic
    /// bodies only (ignored otherwise). Several calls before one step add up.
    void addForce(BodyId body, glm::vec3 force);
    /// Linear velocity (m/s) of a dynamic body, from now; ignored for other kinds.
    void setVelocity(BodyId body, glm::vec3 velocity);
    /// Linear velocity (m/s); a kinematic body reports the one its last move gave it.
    glm::vec3 velocity(BodyId body) const;

    /// Moves the body's origin to `position` over the next step: a kinematic body sweeps there
    /// and pushes dynamic bodies on its way; other kinds jump there at the step.
    void movePosition(BodyId body, glm::vec3 position);
    /// Turns the body to `rotation` over the next step, as `movePosition` does.
    void moveRotation(BodyId body, glm::quat rotation);
    /// World pose of the body's origin as of the last step or teleport.
    Pose pose(BodyId body) const;
    /// Teleports the body now (velocity kept, pending moves dropped); a kinematic body gets no
    /// velocity from it.
    void setPose(BodyId body, const Pose& pose);

    /// Moves a collider's shape centre (m, collider space), used from the next step.
    void setColliderCentre(ColliderId collider, glm::vec3 centre);

    /// The closest enabled solid collider on a layer in `mask` along the segment from `from` to
    /// `to` (m); triggers are never hit. Nothing when the segment is empty or meets nothing.
    std::optional<RayHit> raycast(glm::vec3 from, glm::vec3 to, LayerMask mask = kAllLayers) const;

    /// Runs one step of `dt` seconds (> 0) and returns the pairs that began touching in it: all
    /// trigger events, then all contact events, each group ordered by (smaller owner id, larger
    /// owner id). A bad `dt` logs an error and steps nothing.
    std::vector<TouchEvent> step(float dt);

    /// The Bullet world, for the vehicle code only (actions such as a raycast vehicle). Do not
    /// add, remove or reconfigure this world's bodies through it.
    btDiscreteDynamicsWorld& bullet();
    /// The Bullet body behind `body` (its solid colliders), for the vehicle code only; null for
    /// a stale id. Its user pointer and indices belong to this world.
    btRigidBody* bulletBody(BodyId body);

  private:
    std::unique_ptr<WorldState> state_;
};

}  // namespace platform
