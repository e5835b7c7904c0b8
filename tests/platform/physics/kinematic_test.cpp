// Kinematic bodies: the switch from and back to dynamic, and moves that push dynamic bodies.

#include "physics_fixture.h"

namespace platform::test {
namespace {

constexpr auto kContact = TouchKind::Contact;

TEST_F(PhysicsTest, KinematicSwitchStopsStaticContactsButNotDynamicHitsAndBackItFalls) {
    addGround();
    constexpr ObjectId kCrate = 7, kDropped = 9;
    BodyDesc crate = boxBody(kCrate, BodyKind::Dynamic, {0, 0.5f, 0}, {2, 1, 2});
    crate.mass = 50.0f;
    const BodyId id = world.addBody(crate);
    ASSERT_EQ(count(simulate(1.0f), kContact, kCrate, kGround), 1);

    // Kinematic from the next step: frozen in the air, no contact when pushed into the ground.
    world.setKinematic(id, true);
    EXPECT_EQ(world.kind(id), BodyKind::Kinematic);
    world.setPose(id, Pose{{0, 2, 0}});
    EXPECT_TRUE(simulate(1.0f).empty());
    EXPECT_FLOAT_EQ(world.pose(id).position.y, 2.0f);
    EXPECT_EQ(world.velocity(id), glm::vec3(0.0f));
    for (int i = 1; i <= 40; ++i) {
        world.movePosition(id, {0, 2.0f - 0.05f * i, 0});
        EXPECT_TRUE(step().empty());
    }
    EXPECT_NEAR(world.pose(id).position.y, 0.0f, 1e-5f);
    world.setPose(id, Pose{{0, 2, 0}});
    EXPECT_TRUE(step().empty());

    // A dynamic body dropped on it still reports, and names the crate's body.
    world.addBody(boxBody(kDropped, BodyKind::Dynamic, {0, 4, 0}));
    const std::vector<TouchEvent> hits = simulate(1.5f);
    ASSERT_EQ(count(hits, kContact, kCrate, kDropped), 1);
    EXPECT_EQ(hits[0].otherForA, kDropped);
    EXPECT_EQ(hits[0].otherForB, kCrate);
    EXPECT_FLOAT_EQ(world.pose(id).position.y, 2.0f);

    // Dynamic again: it falls back to the ground, and lands with a new enter.
    world.setKinematic(id, false);
    EXPECT_EQ(world.kind(id), BodyKind::Dynamic);
    const std::vector<TouchEvent> landing = simulate(2.0f);
    EXPECT_EQ(count(landing, kContact, kCrate, kGround), 1);
    EXPECT_NEAR(world.pose(id).position.y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, KinematicTriggerStillReports) {
    addGround();
    const BodyId volume = world.addBody(boxBody(30, BodyKind::Dynamic, {0, 5, 0}, glm::vec3(1.0f), true));
    world.setKinematic(volume, true);
    world.addBody(boxBody(31, BodyKind::Static, {0, 3, 0}));
    world.movePosition(volume, {0, 3.5f, 0});
    EXPECT_EQ(count(simulate(0.2f), TouchKind::Trigger, 30, 31), 1);
}

TEST_F(PhysicsTest, KinematicMovesSweepAndPushDynamicBodies) {
    addGround();
    BodyDesc paddle = boxBody(40, BodyKind::Kinematic, {-2, 0.5f, 0}, {0.5f, 1, 3});
    const BodyId pusher = world.addBody(paddle);
    const BodyId crate = world.addBody(boxBody(41, BodyKind::Dynamic, {0, 0.5f, 0}));
    simulate(0.5f);

    // The target is reached at the next step, not before, with the sweep's velocity.
    world.movePosition(pusher, {-1.96f, 0.5f, 0});
    EXPECT_FLOAT_EQ(world.pose(pusher).position.x, -2.0f);
    step();
    EXPECT_FLOAT_EQ(world.pose(pusher).position.x, -1.96f);
    EXPECT_NEAR(world.velocity(pusher).x, 2.0f, 1e-3f);

    std::vector<TouchEvent> events;
    for (int i = 2; i <= 100; ++i) {
        world.movePosition(pusher, {-2.0f + 0.04f * i, 0.5f, 0});
        const std::vector<TouchEvent> e = step();
        events.insert(events.end(), e.begin(), e.end());
    }
    EXPECT_EQ(count(events, kContact, 40, 41), 1);
    EXPECT_GT(world.pose(crate).position.x, 1.8f);

    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    world.moveRotation(pusher, quarter);
    step();
    EXPECT_NEAR(std::abs(glm::dot(world.pose(pusher).rotation, quarter)), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(world.pose(pusher).position.x, 2.0f);
}

}  // namespace
}  // namespace platform::test
