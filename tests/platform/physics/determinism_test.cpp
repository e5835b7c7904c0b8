// The same calls give bit-identical poses and events, whatever else runs in the process.

#include <cstring>

#include "physics_fixture.h"

namespace platform::test {
namespace {

// FNV-1a over raw bytes.
struct Hash {
    std::uint64_t value = 1469598103934665603ull;
    template <typename T>
    void add(const T& v) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        for (unsigned char b : bytes) value = (value ^ b) * 1099511628211ull;
    }
};

// A busy scene: a pile of mixed shapes, a kinematic sweeper, forces and a kinematic switch.
std::uint64_t runScenario(PhysicsWorld& world, int steps, PhysicsWorld* other = nullptr) {
    world.addBody(boxBody(1, BodyKind::Static, {0, -0.5f, 0}, {40, 1, 40}));
    world.addBody(boxBody(2, BodyKind::Static, {0, 1, 0}, {3, 2, 3}, true));
    std::vector<BodyId> bodies;
    for (int i = 0; i < 12; ++i) {
        BodyDesc d = boxBody(10 + i, BodyKind::Dynamic, {0.3f * (i % 3), 1.0f + 1.1f * i, 0.2f * (i % 2)});
        if (i % 3 == 1) d.colliders[0] = ColliderDesc::sphere(10 + i, {0, 0, 0}, 0.5f);
        if (i % 3 == 2) d.colliders[0] = ColliderDesc::capsule(10 + i, {0, 0.1f, 0}, 0.3f, 1.2f, Axis::Z);
        bodies.push_back(world.addBody(d));
    }
    const BodyId sweeper = world.addBody(boxBody(5, BodyKind::Kinematic, {-6, 0.5f, 0}, {0.5f, 1, 6}));

    Hash hash;
    for (int s = 0; s < steps; ++s) {
        world.movePosition(sweeper, {-6.0f + 0.03f * s, 0.5f, 0});
        world.addForce(bodies[s % bodies.size()], {5, 0, -3});
        if (s == steps / 2) world.setKinematic(bodies[3], true);
        for (const TouchEvent& e : world.step(kStep)) {
            hash.add(e.kind);
            hash.add(e.a.colliderOwner);
            hash.add(e.b.colliderOwner);
        }
        if (other) other->step(kStep);
    }
    for (BodyId b : bodies) {
        const Pose p = world.pose(b);
        hash.add(p.position);
        hash.add(p.rotation);
    }
    return hash.value;
}

TEST(Determinism, FreshWorldsGiveBitIdenticalPosesAndEvents) {
    Log log(false);
    PhysicsWorld first(log), second(log), busy(log), noise(log);
    const std::uint64_t a = runScenario(first, 400);
    const std::uint64_t b = runScenario(second, 400);
    EXPECT_EQ(a, b);
    // Another world stepping in between shares nothing with this one.
    runScenario(noise, 0);
    EXPECT_EQ(runScenario(busy, 400, &noise), a);
}

}  // namespace
}  // namespace platform::test
