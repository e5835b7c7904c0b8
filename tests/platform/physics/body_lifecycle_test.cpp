// Adding, removing, disabling and re-enabling bodies; bad input and stale ids.

#include "physics_fixture.h"

namespace platform::test {
namespace {

// Every line logged since the last clear, repeats in a row included.
int linesWritten(const Log& log) {
    // The log folds equal lines in a row into one entry with a count, so the number of entries
    // alone would come out too low.
    int n = 0;
    for (const auto& line : log.lines()) n += line.repeats;
    return n;
}

constexpr auto kTrigger = TouchKind::Trigger, kContact = TouchKind::Contact;

TEST_F(PhysicsTest, DisabledBodiesNeitherCollideNorReport) {
    const BodyId ground = addGround();
    const BodyId volume = world.addBody(boxBody(50, BodyKind::Static, {0, 1, 0}, {4, 2, 4}, true));
    world.setEnabled(ground, false);
    world.setEnabled(volume, false);
    EXPECT_FALSE(world.enabled(ground));
    const BodyId box = world.addBody(boxBody(7, BodyKind::Dynamic, {0, 3, 0}));

    // Starting at y 3, the box must drop more than 6 units, through both the volume and the
    // ground, without a single event.
    EXPECT_TRUE(simulate(1.5f).empty());
    EXPECT_LT(world.pose(box).position.y, -3.0f);
}

TEST_F(PhysicsTest, ReEnablingRestoresCollisionsAndReportsANewEnter) {
    const BodyId ground = addGround();
    const BodyId volume = world.addBody(boxBody(50, BodyKind::Static, {0, 1, 0}, {4, 2, 4}, true));
    const BodyId box = world.addBody(boxBody(7, BodyKind::Dynamic, {0, 2, 0}));
    // Long enough to enter the volume, land and come to rest. Staying inside or lying on the
    // ground must not repeat an event, hence exactly one of each.
    std::vector<TouchEvent> events = simulate(3.0f);
    EXPECT_EQ(count(events, kTrigger, 7, 50), 1);
    EXPECT_EQ(count(events, kContact, 7, kGround), 1);

    // Off and on again while still overlapping: a fresh enter, as for a new touch.
    world.setEnabled(volume, false);
    // Switching the volume off is silent; the touch that ends reports nothing.
    EXPECT_TRUE(step().empty());
    world.setEnabled(volume, true);
    events = step();
    // Exactly one event: the contact with the ground lasted through all this and isn't reported
    // again.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(count(events, kTrigger, 7, 50), 1);

    // The resting box is asleep by now; taking the ground away must still drop it.
    world.setEnabled(ground, false);
    simulate(0.5f);
    EXPECT_LT(world.pose(box).position.y, 0.0f);
    world.setEnabled(ground, true);
    world.setPose(box, Pose{{0, 2, 0}});
    // Clears the speed gained in the fall, so that the box drops afresh from y 2 and its landing
    // counts as a new contact.
    world.setVelocity(box, {0, 0, 0});
    EXPECT_EQ(count(simulate(2.0f), kContact, 7, kGround), 1);
    EXPECT_NEAR(world.pose(box).position.y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, RemovedBodiesLeaveAtOnceAndTheirIdsStayStale) {
    const BodyId ground = addGround();
    const BodyId box = world.addBody(boxBody(7, BodyKind::Dynamic, {0, 0.5f, 0}));
    // Lets the box settle on the ground, so the removal has to set a resting body moving again.
    simulate(3.0f);
    world.removeBody(ground);
    EXPECT_FALSE(world.contains(ground));
    simulate(0.5f);
    EXPECT_LT(world.pose(box).position.y, 0.0f);

    // The slot is reused, the old id is not.
    const BodyId again = addGround();
    // Same index but unequal ids: the index alone doesn't identify a body, so code must compare or
    // pass on the whole id.
    EXPECT_EQ(again.index, ground.index);
    EXPECT_NE(again, ground);
    EXPECT_TRUE(world.contains(again));
    // Has to come before the stale call below, which logs a line on purpose.
    EXPECT_FALSE(hasErrors(log));
    world.setPose(ground, Pose{{0, 9, 0}});
    EXPECT_TRUE(log.contains("setPose: stale or unknown body id"));
    // If the call had gone by the index alone, it would have moved the new ground to y 9.
    EXPECT_EQ(world.pose(again).position, glm::vec3(0, -0.5f, 0));
}

TEST_F(PhysicsTest, StaleIdsLogAndChangeNothing) {
    const BodyId stale = world.addBody(boxBody(7, BodyKind::Dynamic, {0, 5, 0}));
    world.removeBody(stale);
    // Drops whatever was logged so far, since the test counts lines from here on.
    log.clear();
    world.removeBody(stale);
    world.setEnabled(stale, false);
    world.setKinematic(stale, true);
    world.addForce(stale, {1, 0, 0});
    world.setVelocity(stale, {1, 0, 0});
    world.movePosition(stale, {1, 0, 0});
    world.moveRotation(stale, {1, 0, 0, 0});
    world.setColliderCentre({stale, 0}, {1, 0, 0});
    EXPECT_EQ(world.pose(stale).position, glm::vec3(0.0f));
    EXPECT_EQ(world.velocity(stale), glm::vec3(0.0f));
    EXPECT_EQ(world.bulletBody(stale), nullptr);
    EXPECT_EQ(world.bulletBody(BodyId{}), nullptr);
    // One line for each call since the clear: eight that change a body and four that read one, the
    // default BodyId included. A call added above must raise this number.
    EXPECT_EQ(linesWritten(log), 12);
    EXPECT_TRUE(step().empty());
}

TEST_F(PhysicsTest, BadValuesLogAndChangeNothing) {
    const BodyId box = world.addBody(boxBody(7, BodyKind::Dynamic, {0, 5, 0}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    world.setPose(box, Pose{{nan, 0, 0}});
    // A rotation of four zeros has no direction and can't be normalised, so it is refused like
    // NaN.
    world.setPose(box, {{0, 0, 0}, {0, 0, 0, 0}});
    world.addForce(box, {0, nan, 0});
    world.setVelocity(box, {0, 0, nan});
    world.movePosition(box, {nan, 0, 0});
    world.setColliderCentre({box, 0}, {nan, 0, 0});
    world.setColliderCentre({box, 3}, {0, 0, 0});
    EXPECT_TRUE(world.step(0.0f).empty());
    EXPECT_TRUE(world.step(nan).empty());
    // Seven setter calls and two steps, one line each.
    EXPECT_EQ(linesWritten(log), 9);
    EXPECT_TRUE(log.contains("no collider 3"));
    EXPECT_EQ(world.pose(box).position, glm::vec3(0, 5, 0));
    // An ordinary step still moves the box, so none of the refused values got into the simulation.
    step();
    EXPECT_LT(world.pose(box).position.y, 5.0f);
}

TEST(BodyDescCheck, BadDescriptionsAreRefusedWithTheirReason) {
    // One valid triangle, so the cases that use it fail over the rule they name and not over the
    // mesh.
    const auto mesh =
        std::make_shared<TriangleMesh>(TriangleMesh{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}});
    struct Case {
        const char* reason;
        BodyDesc desc;
    };
    // Starts from a box that would be accepted and changes as little as possible, so each case has
    // one reason to be refused.
    const auto with = [](auto change) {
        BodyDesc d = boxBody(7, BodyKind::Dynamic, {0, 0, 0});
        change(d);
        return d;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each reason is a part of the expected log line. The number in "collider 1" is the index
    // within the body: the box is 0 and the shape pushed after it is 1.
    const std::vector<Case> cases = {
        {"body pose", with([&](BodyDesc& d) { d.pose.position.x = nan; })},
        {"body pose", with([](BodyDesc& d) {
             d.pose.rotation = {0, 0, 0, 0};
         })},
        {"mass", with([](BodyDesc& d) { d.mass = -1; })},
        {"collider 0: box size", with([](BodyDesc& d) { d.colliders[0].size.y = 0; })},
        {"collider 0: centre", with([&](BodyDesc& d) { d.colliders[0].centre.z = nan; })},
        {"collider 0: local pose", with([&](BodyDesc& d) { d.colliders[0].local.rotation.w = nan; })},
        {"collider 0: layer", with([](BodyDesc& d) { d.colliders[0].layer = 0; })},
        {"collider 1: sphere radius", with([](BodyDesc& d) {
             d.colliders.push_back(ColliderDesc::sphere(8, {0, 0, 0}, 0));
         })},
        {"collider 1: capsule height", with([](BodyDesc& d) {
             d.colliders.push_back(ColliderDesc::capsule(8, {0, 0, 0}, 0.5f, -1, Axis::Y));
         })},
        {"no mesh", with([](BodyDesc& d) { d.colliders[0] = ColliderDesc::triangles(7, nullptr); })},
        {"static body", with([&](BodyDesc& d) { d.colliders[0] = ColliderDesc::triangles(7, mesh); })},
        {"only solid", with([&](BodyDesc& d) {
             // Mass 0 gets the case past the static-body rule just above, which leaves the box
             // beside the mesh as the reason. The cases below clear the mass for the same purpose.
             d.mass = 0;
             d.colliders.push_back(ColliderDesc::triangles(7, mesh));
         })},
        {"past the last vertex", with([](BodyDesc& d) {
             d.mass = 0;
             // A single vertex allows index 0 alone, so the 1 points past the end.
             d.colliders[0] = ColliderDesc::triangles(
                 7, std::make_shared<TriangleMesh>(TriangleMesh{{{0, 0, 0}}, {0, 0, 1}}));
         })},
        {"whole, non-zero", with([](BodyDesc& d) {
             d.mass = 0;
             // Two indices make no whole triangle; the count must be a multiple of three and not
             // zero.
             d.colliders[0] = ColliderDesc::triangles(
                 7, std::make_shared<TriangleMesh>(TriangleMesh{{{0, 0, 0}}, {0, 0}}));
         })},
        {"cannot be a trigger", with([&](BodyDesc& d) {
             d.mass = 0;
             d.colliders[0] = ColliderDesc::triangles(7, mesh);
             d.colliders[0].trigger = true;
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // A new log and world for each case, so a line from an earlier one can't satisfy the
        // check.
        Log log(false);
        PhysicsWorld world(log);
        EXPECT_FALSE(world.addBody(c.desc).valid());
        EXPECT_TRUE(log.contains(c.reason));
        // The ray runs straight down through the origin, where the box would be, and finds
        // nothing: a refused body leaves no collider behind.
        EXPECT_FALSE(world.raycast({0, 10, 0}, {0, -10, 0}).has_value());
    }
}

}  // namespace
}  // namespace platform::test
