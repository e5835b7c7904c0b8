#pragma once
// A car park as the benchmarks see it: 100 static boxes (floor, parked cars, pillars), 5 static
// trigger volumes along the driving lane, 3 kinematic barriers bobbing beside it and one
// car-sized dynamic box. Built twice, on our physics world and on a bare Bullet world, driven by
// the same calls, so the difference is our layer's cost.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/physics/physics_world.h"

namespace bench {

/// Fixed step (s).
inline constexpr float kStep = 0.02f;

struct Box {
    glm::vec3 at;
    glm::vec3 size;
};

struct Scene {
    std::vector<Box> statics;
    std::vector<Box> triggers;
    std::vector<Box> props;
    Box car;
};

/// The layout both worlds build.
Scene carPark();

/// Where barrier `i` stands at step `n`: it bobs up and down.
glm::vec3 propAt(const Box& prop, int i, int n);
/// The car's next velocity when it drives: back and forth along the lane, through the trigger
/// volumes; zero when it rests.
glm::vec3 carVelocity(glm::vec3 carPosition, glm::vec3 lastVelocity, bool drives);

/// The scene on our layer.
struct LayerWorld {
    explicit LayerWorld(const Scene& scene);
    void step(int n, bool drives);

    platform::Log log{false};
    platform::PhysicsWorld world{log};
    std::vector<platform::BodyId> props;
    std::vector<Box> propBoxes;
    platform::BodyId car;
    glm::vec3 velocity{0.0f};
    std::size_t events = 0;
};

/// The same scene on Bullet alone, stepped directly. Bullet's default refreshes every object's
/// bounds each step; `movingBoundsOnly` refreshes only moving ones, as our layer does.
struct BareWorld {
    explicit BareWorld(const Scene& scene, bool movingBoundsOnly = false);
    ~BareWorld();
    void step(int n, bool drives);

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> props;
    std::vector<Box> propBoxes;
    btRigidBody* car = nullptr;
    glm::vec3 velocity{0.0f};
};

}  // namespace bench
