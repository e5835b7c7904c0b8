// Rays for cameras and the autopilot: closest solid hit, owners, layers, triggers and disabled
// bodies skipped.

#include "physics_fixture.h"

namespace platform::test {
namespace {

// Casts rays through a small fixed scene and checks which collider answers, with which owners,
// point, normal and distance. The fixture adds a ground, a car of two stacked colliders on
// different layers and a trigger box around the origin, and the tests then aim rays down or
// sideways at them. No test steps the world, so the car hangs where it was put and every change
// has to show in the next ray at once.
constexpr LayerMask kPropLayer = 4;

class Raycast : public PhysicsTest {
  protected:
    void SetUp() override {
        ground = addGround();
        // A car-like body with its shell on a child object, on a layer of its own.
        BodyDesc car;
        car.owner = 100;
        car.mass = 1000.0f;
        car.pose.position = {5, 1, 0};
        // The shell fills x 4 to 6 and y 0.5 to 1.5, and the child sits on it from y 1.5 to 2.5.
        // The expected points below come from these faces.
        car.colliders.push_back(ColliderDesc::box(100, {0, 0, 0}, {2, 1, 4}));
        car.colliders.push_back(ColliderDesc::box(101, {0, 1, 0}, {1.5f, 1, 2}));
        car.colliders.back().layer = kPropLayer;
        carId = world.addBody(car);
        // This trigger covers x -1 to 1 and y 0 to 2, so rays down at x = 0 and the sideways ray
        // must go through it.
        world.addBody(boxBody(50, BodyKind::Static, {0, 1, 0}, {2, 2, 2}, true));
    }

    BodyId ground, carId;
};

TEST_F(Raycast, ReportsTheClosestSolidHitWithItsOwners) {
    struct Case {
        const char* name;
        glm::vec3 from, to;
        LayerMask mask;
        // The two owners differ for the child collider: 101 owns the shape that was hit, 100 the
        // body it belongs to.
        ObjectId collider, body;
        glm::vec3 point, normal;
    };
    const std::vector<Case> cases = {
        {"down through a trigger to the ground",
         {0, 10, 0},
         {0, -10, 0},
         kAllLayers,
         kGround,
         kGround,
         {0, 0, 0},
         {0, 1, 0}},
        {"down onto the child collider",
         {5, 10, 0},
         {5, -10, 0},
         kAllLayers,
         101,
         100,
         {5, 2.5f, 0},
         {0, 1, 0}},
        {"past the child's layer to the shell",
         {5, 10, 0},
         {5, -10, 0},
         kDefaultLayer,
         100,
         100,
         {5, 1.5f, 0},
         {0, 1, 0}},
        {"sideways into the shell", {-5, 1, 0}, {10, 1, 0}, kAllLayers, 100, 100, {4, 1, 0}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<RayHit> hit = world.raycast(c.from, c.to, c.mask);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->colliderOwner, c.collider);
        EXPECT_EQ(hit->bodyOwner, c.body);
        EXPECT_NEAR(glm::distance(hit->point, c.point), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0f, 1e-3f);
        // The distance is in metres from the start, not a fraction of the ray: from y = 10 to the
        // child's top at 2.5 it is 7.5.
        EXPECT_NEAR(hit->distance, glm::distance(c.from, c.point), 1e-3f);
    }
}

TEST_F(Raycast, MissesWhatIsDisabledMaskedOffOrOutOfReach) {
    // The ray ends at y = 1, inside the trigger and 1 m short of the ground.
    EXPECT_FALSE(world.raycast({0, 10, 0}, {0, 1, 0}).has_value());
    EXPECT_FALSE(world.raycast({0, 10, 0}, {0, -10, 0}, kPropLayer).has_value());
    // A ray of no length hits nothing.
    EXPECT_FALSE(world.raycast({0, 10, 0}, {0, 10, 0}).has_value());
    world.setEnabled(ground, false);
    EXPECT_FALSE(world.raycast({0, 10, 0}, {0, -10, 0}).has_value());
    world.setEnabled(ground, true);
    // Enabling the ground again takes effect for rays without a step.
    EXPECT_TRUE(world.raycast({0, 10, 0}, {0, -10, 0}).has_value());
}

TEST_F(Raycast, SeesATeleportBeforeTheNextStep) {
    world.setPose(carId, Pose{{0, 5, 0}});
    const std::optional<RayHit> hit = world.raycast({0, 10, 0}, {0, -10, 0});
    ASSERT_TRUE(hit.has_value());
    // At y = 5 the child's top is at 6.5 and the shell's at 5.5, so the ray from above meets the
    // child first.
    EXPECT_EQ(hit->colliderOwner, 101u);
}

}  // namespace
}  // namespace platform::test
