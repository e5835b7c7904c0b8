#pragma once
// The physics of one app run as a frame module: keeps a body in the world for every active
// Rigidbody and every static collider object, syncs poses with transforms around each fixed
// step, and turns the world's enter events into events for the recipient objects.

#include <map>
#include <unordered_map>
#include <optional>
#include <set>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/physics_components.h"
#include "platform/physics/physics_world.h"

namespace platform {

/// A ray's hit, with the objects it belongs to.
struct SceneRayHit {
    glm::vec3 point{0.0f}, normal{0.0f};
    float distance = 0.0f;
    GameObject* collider = nullptr;  ///< the collider's object
    GameObject* body = nullptr;      ///< the body's object (the collider's for static ones)
};

class PhysicsModule : public FrameModule {
public:
    explicit PhysicsModule(Log& log) : world_(log) {}
    ~PhysicsModule() override;

    FrameLayer layer() const override { return FrameLayer::Physics; }
    void fixedStep(Engine& engine, double step, std::vector<PhysicsEvent>& events) override;

    PhysicsWorld& world() { return world_; }
    /// The body of `owner`'s object, if it has one in the world now.
    std::optional<BodyId> bodyOf(const GameObject& owner) const;
    /// The first solid hit along the segment, skipping triggers.
    std::optional<SceneRayHit> raycast(glm::vec3 from, glm::vec3 to, LayerMask mask = kAllLayers) const;

    /// Builds or rebuilds bodies that changed (also called before each step).
    void flush();

    /// Whether, since the last clearTriggerLog(), a collider of `body` (or of its subtree) entered
    /// a trigger on an object tagged `tag` (or the other way round). For tools, not game rules.
    bool triggerEntered(const GameObject& body, const std::string& tag) const;
    /// Wall-clock seconds spent inside the world's own steps so far, counted while `timeSteps`
    /// is on (benchmarks; the clock reads cost a little on every step).
    double stepSeconds() const { return stepSeconds_; }
    bool timeSteps = false;
    void clearTriggerLog() { triggerLog_.clear(); }

    // Component notifications.
    void rebuild(GameObject& bodyOwner);
    void drop(GameObject& bodyOwner);
    /// The object whose body a collider on `object` belongs to.
    static GameObject& bodyOwnerOf(GameObject& object);

private:
    struct Entry {
        BodyId body;
        ObjectId ownerId = 0;
        // An entry lives only while its owner is in the active hierarchy (leaving it, or being
        // destroyed, drops the body first), so the owner is always there.
        GameObject* owner = nullptr;
        Rigidbody* rigidbody = nullptr;
        std::vector<Handle<Collider>> colliders;
        Pose synced;  // the pose last exchanged between the world and the transform
        uint64_t syncedVersion = ~0ull;  // the transform's world version at that moment
    };
    void build(GameObject& owner);
    void syncIn();
    void syncOut();
    GameObject* object(ObjectId id) const;

    PhysicsWorld world_;
    std::vector<Entry> bodies_;                       // every body, stepped through in order
    std::vector<size_t> moving_;                      // positions in bodies_ of those with a Rigidbody
    bool movingStale_ = false;
    std::unordered_map<ObjectId, size_t> bodyIndex_;  // body owner id -> position in bodies_
    std::map<ObjectId, Handle<GameObject>> objects_;
    std::vector<Handle<GameObject>> dirty_;
    std::vector<std::pair<ObjectId, ObjectId>> triggerLog_;  // collider owners of trigger enters
    double stepSeconds_ = 0.0;
};

}  // namespace platform
