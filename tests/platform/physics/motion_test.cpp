// Forces, velocities, teleports, collider centres and layers.

#include "physics_fixture.h"

namespace platform::test {
namespace {

// Moves bodies by forces, velocities, teleports, collider centre changes and layers, and compares
// poses, velocities and events with values worked out by hand. The fixture's tests add bodies to
// its world, step it and read the result back, while the two case tables build a fresh world for
// each row so that no row sees another's bodies. Teleports and centre changes are made between
// steps, so their tests look both at what reads back at once and at what the following steps make
// of it. Bodies for the force tests hang 100 m up in an empty world, where nothing can touch them.
BodyDesc floating(ObjectId owner, float mass) {
    BodyDesc d = boxBody(owner, BodyKind::Dynamic, {0, 100, 0});
    d.mass = mass;
    return d;
}

TEST_F(PhysicsTest, ContinuousForceMovesByHalfAccelerationTimesTimeSquared) {
    const BodyId body = world.addBody(floating(7, 2.0f));
    // 10 N on 2 kg for 1 s: 0.5 * 5 m/s^2 * 1 s^2 = 2.5 m (2.55 with 50 semi-implicit steps).
    for (int i = 0; i < 50; ++i) {
        // The force has to be given again before each step, because one call lasts for a single
        // step.
        world.addForce(body, {10, 0, 0});
        step();
    }
    // Each step adds 0.1 m/s before moving, so the distance is 0.002 * (1 + ... + 50) = 2.55 m,
    // and the tolerance has to admit that extra 0.05 m.
    EXPECT_NEAR(world.pose(body).position.x, 2.5f, 0.06f);
    EXPECT_NEAR(world.velocity(body).x, 5.0f, 1e-3f);
}

TEST_F(PhysicsTest, ForceActsOverTheNextStepOnlyAndCallsAddUp) {
    const BodyId body = world.addBody(floating(7, 2.0f));
    world.addForce(body, {10, 0, 0});
    world.addForce(body, {10, 0, 0});
    step();
    // Two calls of 10 N make 20 N on 2 kg, or 10 m/s^2, which over 0.02 s gives 0.2 m/s. The
    // second step must leave that speed unchanged, as no force is left over.
    EXPECT_NEAR(world.velocity(body).x, 20.0f / 2.0f * kStep, 1e-5f);
    step();
    EXPECT_NEAR(world.velocity(body).x, 20.0f / 2.0f * kStep, 1e-5f);
}

TEST_F(PhysicsTest, ForcesAndVelocitiesMoveOnlyDynamicBodies) {
    for (BodyKind kind : {BodyKind::Static, BodyKind::Kinematic}) {
        // The static body of the first pass stays in the world at the same place. That does not
        // disturb the second pass, since a kinematic and a static body do not act on each other.
        const BodyId body = world.addBody(boxBody(7, kind, {0, 5, 0}));
        world.addForce(body, {100, 0, 0});
        world.setVelocity(body, {3, 0, 0});
        simulate(0.5f);
        EXPECT_EQ(world.pose(body).position, glm::vec3(0, 5, 0)) << int(kind);
        EXPECT_EQ(world.velocity(body), glm::vec3(0.0f)) << int(kind);
    }
}

TEST_F(PhysicsTest, TeleportKeepsVelocityAndWakesASleeper) {
    addGround();
    const BodyId body = world.addBody(boxBody(7, BodyKind::Dynamic, {0, 0.5f, 0}));
    // Four seconds at rest give the box time to fall asleep before the teleport.
    simulate(4.0f);
    world.setPose(body, {{3, 5, 0}, glm::angleAxis(0.5f, glm::vec3(0, 1, 0))});
    // The new pose reads back exactly before any step has run.
    EXPECT_EQ(world.pose(body).position, glm::vec3(3, 5, 0));
    simulate(0.2f);
    // A body still asleep would hang at y = 5. Ten steps of falling at about 9.8 m/s^2 bring it to
    // roughly -2 m/s, well past the limit below.
    EXPECT_LT(world.pose(body).position.y, 5.0f);
    EXPECT_LT(world.velocity(body).y, -1.0f);
}

// One row of the centre test: `collider` is the index within the body of the collider that gets
// the new `centre`. The rest heights follow from the lowest solid face. A unit box centred on the
// origin rests at 0.5; with its centre raised by 1 its bottom is 0.5 above the origin, so the
// origin sinks to -0.5.
struct CentreCase {
    const char* name;
    std::vector<ColliderDesc> colliders;
    std::uint32_t collider;
    glm::vec3 centre;
    float restBefore;
    float restAfter;
};

// Rest heights of the body's origin over the ground's top at y = 0.
TEST_F(PhysicsTest, ColliderCentreChangeIsUsedFromTheNextStep) {
    ColliderDesc lifted = ColliderDesc::box(7, {0, 0, 0}, glm::vec3(1.0f));
    // The offset adds to the centre: the box's bottom lies 0.25 below the origin, which gives the
    // rest height 0.25. A centre of -0.25 cancels the offset and brings the height back to 0.5.
    lifted.local.position = {0, 0.25f, 0};
    const std::vector<CentreCase> cases = {
        {"bare box to compound",
         {ColliderDesc::box(7, {0, 0, 0}, glm::vec3(1.0f))},
         0,
         {0, 1, 0},
         0.5f,
         -0.5f},
        {"compound to bare box", {lifted}, 0, {0, -0.25f, 0}, 0.25f, 0.5f},
        {"stacked pair",
         {ColliderDesc::box(7, {0, 0, 0}, glm::vec3(1.0f)), ColliderDesc::box(8, {0, 1, 0}, glm::vec3(1.0f))},
         0,
         {0, 2, 0},
         0.5f,
         -0.5f},
    };
    for (const CentreCase& c : cases) {
        SCOPED_TRACE(c.name);
        Log log(false);
        // This world hides the fixture's member of the same name, so each row starts with an empty
        // world and a clean log.
        PhysicsWorld world(log);
        world.addBody(boxBody(kGround, BodyKind::Static, {0, -0.5f, 0}, {40, 1, 40}));
        BodyDesc d = boxBody(7, BodyKind::Dynamic, {0, c.restBefore + 0.2f, 0});
        d.colliders = c.colliders;
        const BodyId body = world.addBody(d);
        for (int i = 0; i < 150; ++i) world.step(kStep);
        EXPECT_NEAR(world.pose(body).position.y, c.restBefore, 0.02f);

        world.setColliderCentre({body, c.collider}, c.centre);
        // Changing the centre must not move the body itself; only the steps that follow carry it
        // to the new rest height, by falling or by being pushed out of the ground.
        EXPECT_NEAR(world.pose(body).position.y, c.restBefore, 0.02f);
        for (int i = 0; i < 150; ++i) world.step(kStep);
        EXPECT_NEAR(world.pose(body).position.y, c.restAfter, 0.02f);
        EXPECT_FALSE(hasErrors(log));
    }
}

TEST_F(PhysicsTest, TriggerCentreChangeIsUsedFromTheNextStep) {
    addGround();
    world.addBody(boxBody(7, BodyKind::Dynamic, {0, 0.5f, 0}));
    BodyDesc volume = boxBody(50, BodyKind::Static, {0, 0.5f, 0}, glm::vec3(2.0f), true);
    // The volume starts 10 m to the side, so the box settles outside it and its landing event is
    // used up in the first second.
    volume.colliders[0].centre = {10, 0, 0};
    const BodyId id = world.addBody(volume);
    simulate(1.0f);

    world.setColliderCentre({id, 0}, {0, 0, 0});
    const std::vector<TouchEvent> events = step();
    // Only the trigger enter is new: the ground contact is still held, and a static trigger on
    // static ground reports nothing.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(joins(events[0], 7, 50));
}

// Static bounds are not refreshed every step, so each way of moving a static body must refresh
// them itself, place its triggers and wake whatever sleeps where it lands.
TEST(StaticMoves, StaticBodiesMovedBetweenStepsAreSeenWhereTheyLand) {
    // `triggerMoves` is false where only collider 0 is moved, because the trigger then stays
    // behind at x = 0.
    struct Case {
        const char* name;
        void (*move)(PhysicsWorld&, BodyId);
        bool triggerMoves;
    };
    const std::vector<Case> cases = {
        {"setPose",
         [](PhysicsWorld& w, BodyId b) {
             w.setPose(b, Pose{{10, 1, 0}});
         },
         true},
        {"movePosition",
         [](PhysicsWorld& w, BodyId b) {
             w.movePosition(b, {10, 1, 0});
         },
         true},
        {"centre of a compound child",
         [](PhysicsWorld& w, BodyId b) {
             w.setColliderCentre({b, 0}, {10, 0, 0});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log(false);
        PhysicsWorld world(log);
        world.addBody(boxBody(1, BodyKind::Static, {0, -0.5f, 0}, {40, 1, 40}));
        const BodyId sleeper = world.addBody(boxBody(7, BodyKind::Dynamic, {10, 0.5f, 0}));
        BodyDesc block = boxBody(60, BodyKind::Static, {0, 1, 0}, {2, 2, 2});
        block.colliders.push_back(ColliderDesc::box(61, {0, 0, 0}, {2.2f, 2.2f, 2.2f}));
        block.colliders.back().trigger = true;
        // A second solid collider makes the block a compound. At 15 m along z it stays clear of
        // the box and of both rays.
        block.colliders.push_back(ColliderDesc::box(62, {0, 0, -15}, glm::vec3(0.2f)));
        const BodyId id = world.addBody(block);
        for (int i = 0; i < 200; ++i) world.step(kStep);

        c.move(world, id);
        // Nothing is stepped between the move and this call, so the events show whether the block
        // was already in its new place when the step began.
        const std::vector<TouchEvent> events = world.step(kStep);
        EXPECT_EQ(count(events, TouchKind::Contact, 7, 60), 1);
        EXPECT_EQ(count(events, TouchKind::Trigger, 7, 61), c.triggerMoves ? 1 : 0);
        const std::optional<RayHit> hit = world.raycast({10, 10, 0}, {10, -10, 0});
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->colliderOwner, 60u);
        // The block's top is at y = 2, above the sleeper's top at 1. The trigger reaches 2.1 when
        // it moves along, but rays pass through triggers.
        EXPECT_NEAR(hit->point.y, 2.0f, 1e-3f);
        // The old place must be empty too: the ray at x = 0 now reaches the ground.
        EXPECT_EQ(world.raycast({0, 10, 0}, {0, -10, 0})->colliderOwner, 1u);
        for (int i = 0; i < 50; ++i) world.step(kStep);
        EXPECT_GT(glm::distance(world.pose(sleeper).position, glm::vec3(10, 0.5f, 0)), 0.02f)
            << "woken and pushed";
    }
}

TEST_F(PhysicsTest, LayersFilterWholeBodiesAndSingleColliders) {
    addGround();
    constexpr LayerMask kGhostLayer = 2;
    // A box that collides only with its own layer falls through the ground.
    BodyDesc ghost = boxBody(7, BodyKind::Dynamic, {-3, 1, 0});
    // Layer and mask both have to leave the ground out, here by naming the ghost layer alone.
    ghost.colliders[0].layer = kGhostLayer;
    ghost.colliders[0].mask = kGhostLayer;
    const BodyId ghostId = world.addBody(ghost);
    // Of two stacked colliders only the upper one meets the ground, so the body rests 1 m lower.
    BodyDesc pair = boxBody(8, BodyKind::Dynamic, {3, 1.6f, 0});
    pair.colliders.push_back(ColliderDesc::box(9, {0, -1, 0}, glm::vec3(1.0f)));
    pair.colliders.back().layer = kGhostLayer;
    pair.colliders.back().mask = kGhostLayer;
    const BodyId pairId = world.addBody(pair);

    const std::vector<TouchEvent> events = simulate(3.0f);
    EXPECT_LT(world.pose(ghostId).position.y, -5.0f);
    // With both boxes solid to the ground the body would rest at 1.5; the lower one sinks in, so
    // the upper one carries it at 0.5.
    EXPECT_NEAR(world.pose(pairId).position.y, 0.5f, 0.02f);
    // The single event also shows that neither ghost collider reported the ground it passed into.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(joins(events[0], 8, kGround));
}

}  // namespace
}  // namespace platform::test
