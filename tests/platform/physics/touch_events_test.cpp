// Which pairs report which enter event, how often, in what order, and with which other object.

#include <optional>

#include "physics_fixture.h"
#include "platform/physics/touch_tracker.h"

namespace platform::test {
namespace {

// Checks which pairs of colliders report an enter event, how often, in what order and under which
// object's name, first through whole worlds and then on the touch tracker alone. The world tests
// place or drop bodies, step, and compare the returned events with an exact list or count, so an
// extra event fails them as well as a missing one. The tracker tests feed `update` a list of
// touching pairs for each step, together with a predicate that tells whether a pair is clearly
// apart. That predicate is what separates a brief gap from a real end of touch.
enum class Role { Static, Kinematic, Dynamic, TriggerOnStatic, TriggerOnKinematic, TriggerOnDynamic };

// Turns a role into a unit box: the body kind and the trigger flag are all that differ between
// roles, so the pair table tests nothing else.
BodyDesc roleBody(Role role, ObjectId owner, glm::vec3 at) {
    switch (role) {
        case Role::Static:
            return boxBody(owner, BodyKind::Static, at);
        case Role::Kinematic:
            return boxBody(owner, BodyKind::Kinematic, at);
        case Role::Dynamic:
            return boxBody(owner, BodyKind::Dynamic, at);
        case Role::TriggerOnStatic:
            return boxBody(owner, BodyKind::Static, at, glm::vec3(1.0f), true);
        case Role::TriggerOnKinematic:
            return boxBody(owner, BodyKind::Kinematic, at, glm::vec3(1.0f), true);
        case Role::TriggerOnDynamic:
            return boxBody(owner, BodyKind::Dynamic, at, glm::vec3(1.0f), true);
    }
    // Reached only by a value outside the enum, as every role returns above.
    return {};
}

struct PairCase {
    Role x;
    Role y;
    // Empty when the pair must report nothing.
    std::optional<TouchKind> expected;
};

constexpr auto S = Role::Static, K = Role::Kinematic, D = Role::Dynamic;
constexpr auto TS = Role::TriggerOnStatic, TK = Role::TriggerOnKinematic, TD = Role::TriggerOnDynamic;
constexpr auto kTrigger = TouchKind::Trigger, kContact = TouchKind::Contact;

TEST(TouchEvents, PairMatrixReportsTheRightKindOrNothing) {
    // All 21 unordered pairs of the six roles. Two solid colliders report a contact only if at
    // least one is dynamic; a pair with a trigger reports unless both bodies are static.
    const std::vector<PairCase> cases = {
        {S, S, std::nullopt}, {S, K, std::nullopt},   {S, D, kContact},      {K, K, std::nullopt},
        {K, D, kContact},     {D, D, kContact},       {TS, S, std::nullopt}, {TS, K, kTrigger},
        {TS, D, kTrigger},    {TS, TS, std::nullopt}, {TS, TK, kTrigger},    {TS, TD, kTrigger},
        {TK, S, kTrigger},    {TK, K, kTrigger},      {TK, D, kTrigger},     {TK, TK, kTrigger},
        {TK, TD, kTrigger},   {TD, S, kTrigger},      {TD, K, kTrigger},     {TD, D, kTrigger},
        {TD, TD, kTrigger},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "roles " << int(c.x) << " and " << int(c.y));
        Log log(false);
        PhysicsWorld world(log);
        // Two unit boxes overlapping by 0.1 m, high above anything else.
        world.addBody(roleBody(c.x, 10, {0, 5, 0}));
        world.addBody(roleBody(c.y, 20, {0.9f, 5, 0}));
        // The boxes overlap from the start, so a single step must already report the pair.
        const std::vector<TouchEvent> events = world.step(kStep);
        if (!c.expected) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, *c.expected);
        // The smaller id comes first whichever role it has, so the trigger or the dynamic body may
        // be on either side.
        EXPECT_EQ(events[0].a.colliderOwner, 10u);
        EXPECT_EQ(events[0].b.colliderOwner, 20u);
        EXPECT_EQ(events[0].otherForA, 20u);
        EXPECT_EQ(events[0].otherForB, 10u);
    }
}

// Runs each of the three shapes with and without sleeping, six cases in all: a body that falls
// asleep must not lose its touch, and one kept awake must not enter again through small movements.
class RestingContact : public PhysicsTest, public testing::WithParamInterface<std::tuple<ShapeKind, bool>> {};

TEST_P(RestingContact, EntersOnceWhileRestingAndAgainAfterSeparating) {
    const auto [shape, allowSleep] = GetParam();
    addGround();
    BodyDesc d = boxBody(7, BodyKind::Dynamic, {0, 1.5f, 0});
    d.allowSleep = allowSleep;
    if (shape == ShapeKind::Sphere) d.colliders[0] = ColliderDesc::sphere(7, glm::vec3(0.0f), 0.5f);
    if (shape == ShapeKind::Capsule)
        d.colliders[0] = ColliderDesc::capsule(7, glm::vec3(0.0f), 0.3f, 1.6f, Axis::X);
    const BodyId body = world.addBody(d);

    // Ten seconds of lying on the ground: one enter.
    std::vector<TouchEvent> events = simulate(10.0f);
    EXPECT_EQ(count(events, kContact, 7, kGround), 1);
    // No other event of any kind may appear beside the one enter.
    EXPECT_EQ(events.size(), 1u);
    // Box and sphere rest at 0.5 and the lying capsule at its radius of 0.3, so one limit shows
    // that each shape has landed.
    EXPECT_LT(world.pose(body).position.y, 0.55f);

    // A hop: one new enter on landing, none while airborne or lying again.
    world.setVelocity(body, {0, 4, 0});
    // At 4 m/s upward the hop lasts about 0.8 s, which leaves some four seconds of lying still in
    // which a repeated enter would show.
    events = simulate(5.0f);
    EXPECT_EQ(count(events, kContact, 7, kGround), 1);
    EXPECT_EQ(events.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RestingContact,
                         testing::Combine(testing::Values(ShapeKind::Box, ShapeKind::Sphere,
                                                          ShapeKind::Capsule),
                                          testing::Bool()));

TEST_F(PhysicsTest, TriggersComeBeforeContactsWithinAStep) {
    addGround();
    // The volume's id sorts after the ground's, so only the grouping puts it first.
    world.addBody(boxBody(50, BodyKind::Static, {0, 0.5f, 0}, {4, 2, 4}, true));
    // The box starts 1 cm inside the ground and within the volume, so both pairs begin in the same
    // step.
    world.addBody(boxBody(7, BodyKind::Dynamic, {0, 0.49f, 0}));
    const std::vector<TouchEvent> events = step();
    // The volume overlaps the ground too, but two static bodies report nothing.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, kTrigger);
    EXPECT_TRUE(joins(events[0], 7, 50));
    EXPECT_EQ(events[1].kind, kContact);
    EXPECT_TRUE(joins(events[1], 7, kGround));
}

TEST_F(PhysicsTest, PairsBeginningTogetherAreOrderedBySmallerThenLargerId) {
    world.addBody(boxBody(15, BodyKind::Static, {0, -0.5f, 0}, {40, 1, 40}));
    // Added out of order, so the order of adding cannot pass for the order of ids. The boxes stand
    // 2 m apart and touch only the slab.
    for (ObjectId id : {30u, 10u, 20u})
        world.addBody(boxBody(id, BodyKind::Dynamic, {float(id) * 0.2f, 0.49f, 0}));
    const std::vector<TouchEvent> events = step();
    ASSERT_EQ(events.size(), 3u);
    // The slab's id lies between the others, so it comes second in its pair with 10 and first in
    // those with 20 and 30.
    const std::vector<std::pair<ObjectId, ObjectId>> expected = {{10, 15}, {15, 20}, {15, 30}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i].a.colliderOwner, expected[i].first) << i;
        EXPECT_EQ(events[i].b.colliderOwner, expected[i].second) << i;
    }
}

TEST_F(PhysicsTest, OtherObjectIsTheBodyForContactsAndTheColliderForTriggers) {
    constexpr ObjectId kCar = 100, kShell = 101, kSensor = 102, kFinish = 8;
    addGround();
    world.addBody(boxBody(kFinish, BodyKind::Static, {0, 1.0f, 0}, {6, 2, 6}, true));
    // The car's solid and trigger colliders sit on child objects of the car.
    BodyDesc car;
    car.owner = kCar;
    car.mass = 1000.0f;
    car.pose.position = {0, 3, 0};
    car.colliders.push_back(ColliderDesc::box(kShell, {0, 0.5f, 0}, {2, 1, 4}));
    // The sensor reaches 0.2 m below the body's origin, where the shell's bottom lies. Once the
    // shell rests on the ground, the sensor overlaps the ground and reports it as a trigger.
    car.colliders.push_back(ColliderDesc::box(kSensor, {0, 0, 0}, {2.2f, 0.4f, 4.2f}));
    car.colliders.back().trigger = true;
    world.addBody(car);

    const std::vector<TouchEvent> events = simulate(2.0f);
    const auto find = [&](TouchKind kind, ObjectId x, ObjectId y) {
        for (const TouchEvent& e : events)
            if (e.kind == kind && joins(e, x, y)) return e;
        // A missing event is recorded as a failure and an empty event is returned, so the
        // remaining checks still run.
        ADD_FAILURE() << "no event between " << x << " and " << y;
        return TouchEvent{};
    };
    // Ground contact: the ground hears the car's body object, the car hears the ground.
    const TouchEvent hit = find(kContact, kShell, kGround);
    // The ground is side `a` because its id 1 is smaller than the shell's 101. `otherForA` is what
    // side `a` is told, so it names the car.
    EXPECT_EQ(hit.a.colliderOwner, kGround);
    EXPECT_FALSE(hit.a.hasBody);
    EXPECT_EQ(hit.b.bodyOwner, kCar);
    EXPECT_TRUE(hit.b.hasBody);
    EXPECT_EQ(hit.otherForA, kCar);
    EXPECT_EQ(hit.otherForB, kGround);
    // Trigger pairs name each collider's own object, never the car's root.
    const TouchEvent shellInFinish = find(kTrigger, kShell, kFinish);
    EXPECT_EQ(shellInFinish.otherForA, kShell);
    EXPECT_EQ(shellInFinish.otherForB, kFinish);
    const TouchEvent sensorInFinish = find(kTrigger, kSensor, kFinish);
    EXPECT_EQ(sensorInFinish.otherForA, kSensor);
    EXPECT_EQ(sensorInFinish.b.bodyOwner, kCar);
    const TouchEvent sensorOnGround = find(kTrigger, kSensor, kGround);
    EXPECT_EQ(sensorOnGround.otherForA, kSensor);
    // The four events are the ones looked up above. The shell and the sensor overlap each other as
    // well, but they belong to one body and report nothing.
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(PhysicsTest, MeshGroundReportsLikeABox) {
    auto quad = std::make_shared<TriangleMesh>();
    quad->vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    // Both triangles are wound so that their normals point up, towards the falling box. They share
    // the diagonal through the origin, so the box lands across both and must still report a single
    // enter.
    quad->indices = {0, 2, 1, 0, 3, 2};
    BodyDesc ground;
    ground.owner = kGround;
    ground.colliders.push_back(ColliderDesc::triangles(kGround, quad));
    // Stops the test here if the world does not accept the mesh body.
    ASSERT_TRUE(world.addBody(ground).valid());
    const BodyId box = world.addBody(boxBody(7, BodyKind::Dynamic, {0, 2, 0}));

    const std::vector<TouchEvent> events = simulate(3.0f);
    EXPECT_EQ(count(events, kContact, 7, kGround), 1);
    EXPECT_NEAR(world.pose(box).position.y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace platform::test

namespace platform::test {
namespace {

// The tracker alone, step by step: 'T' touching, 'n' not touching but near, '.' clearly apart.
struct TrackCase {
    const char* name;
    // One character for each call of `update`.
    const char* steps;
    int enters;
};

// In "TTnn.nTT" the first T enters, the two n keep the touch open, the dot ends it, the next n
// does not reopen it, and the following T enters again, which makes 2.
TEST(TouchTracker, ATouchEndsOnlyOnceThePairIsClearlyApart) {
    const TrackCase cases[] = {
        {"a sustained touch", "TTTTTTTT", 1},
        {"a one-step gap while pressed", "TTTnTTTT", 1},
        {"a short rebound staying near", "TTnnnnnnnnnnTTT", 1},
        {"apart, then back", "TT..TT", 2},
        {"near, apart, back", "TTnn.nTT", 2},
    };
    const TouchPair pair = makePair(ColliderId{BodyId{1, 0}, 0}, ColliderId{BodyId{2, 0}, 0});
    for (const TrackCase& c : cases) {
        SCOPED_TRACE(c.name);
        TouchTracker tracker;
        int enters = 0;
        for (const char* s = c.steps; *s; ++s) {
            std::vector<TouchPair> touching;
            if (*s == 'T') touching.push_back(pair);
            const bool apart = *s == '.';
            enters += int(tracker.update(touching, [apart](const TouchPair&) { return apart; }).size());
            // `touched` speaks of the current step alone: at an n it is false although the touch
            // is still open and a T after it would not enter again.
            EXPECT_EQ(tracker.touched(pair), *s == 'T');
        }
        EXPECT_EQ(enters, c.enters);
    }
}

TEST(TouchTracker, AForgottenBodyTouchesAnew) {
    const TouchPair pair = makePair(ColliderId{BodyId{1, 0}, 0}, ColliderId{BodyId{2, 0}, 0});
    TouchTracker tracker;
    // Never reports the pair as apart, so the tracker cannot end the touch by itself.
    const auto near = [](const TouchPair&) { return false; };
    std::vector<TouchPair> touching{pair};
    EXPECT_EQ(tracker.update(touching, near).size(), 1u);
    touching = {};
    // The pair is no longer touching here but its touch stays open, so without the call to
    // `forget` the last update would return nothing.
    tracker.update(touching, near);
    // Matching one of the pair's two bodies is enough to drop the touch.
    tracker.forget([](BodyId id) { return id.index == 2; });
    touching = {pair};
    EXPECT_EQ(tracker.update(touching, near).size(), 1u);
}

}  // namespace
}  // namespace platform::test
