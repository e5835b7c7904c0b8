// Physics through scene objects: which enter events reach which behaviours, with which other
// object, in which order; the kinematic switch; inactive objects leaving the world; pose sync.

#include <gtest/gtest.h>

#include "support/test_track.h"

namespace platform::testing {
namespace {

// Runs physics through game objects and reads the outcome from transforms and from a journal
// shared by all probes. Each test builds its scene in the callback given to `t.start`, lets time
// pass with `run` or single steps, and then looks for entries of the form "Mover.contact:Target",
// meaning that the first object's probe heard of the second object. The order of entries in the
// journal is the order in which the behaviours were called. Changes made after the start, such as
// switching an object off or moving its transform, have to reach the physics world through the
// module.
struct ScenePhysics : ::testing::Test {
    TestEngine t;
    // Declared after `t` because it is built with the engine's log; members are initialised in
    // order of declaration.
    std::shared_ptr<PhysicsModule> physics = std::make_shared<PhysicsModule>(t.log);
    void SetUp() override {
        addPhysics(t, physics);
    }
    /// A 1 m box at `at`, with a Probe named `name` that does not record ticks.
    GameObject& box(const std::string& name, glm::vec3 at, bool rigidbody, bool kinematic = false, bool trigger = false) {
        Probe& p = t.probe(name);
        p.recordTicks = false;
        GameObject& o = p.gameObject();
        o.transform().setPosition(at);
        // Without a rigidbody the collider is static and the `kinematic` argument has no effect.
        if (rigidbody) o.addComponent<Rigidbody>().setKinematic(kinematic);
        o.addComponent<BoxCollider>().isTrigger = trigger;
        return o;
    }
    void run(double seconds) { t.simulate(seconds); }
};

struct PairCase {
    const char* name;
    bool targetBody, targetKinematic, targetTrigger;
    const char* expected;  // what the falling box records: "contact", "trigger" or "" (nothing)
};

class PairMatrix : public ScenePhysics, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairMatrix, AFallingDynamicBoxReportsWhatThePairRulesSay) {
    const PairCase& c = GetParam();
    t.start("s", [&](Engine&) {
        // The boxes are 1 m wide, so the mover starts 0.6 m above the target and reaches it in
        // about 0.35 s, well within the second that is run.
        box("Target", {0, 0, 0}, c.targetBody, c.targetKinematic, c.targetTrigger);
        box("Mover", {0, 1.6f, 0}, true);
    });
    run(1.0);
    std::string want = c.expected;
    if (want.empty()) {
        EXPECT_FALSE(t.journal.has("Mover.contact:Target") || t.journal.has("Mover.trigger:Target"));
        EXPECT_FALSE(t.journal.has("Target.contact:Mover") || t.journal.has("Target.trigger:Mover"));
    } else {
        // Both sides hear of it, once.
        EXPECT_EQ(std::count(t.journal.lines.begin(), t.journal.lines.end(), "Mover." + want + ":Target"), 1);
        EXPECT_EQ(std::count(t.journal.lines.begin(), t.journal.lines.end(), "Target." + want + ":Mover"), 1);
    }
}

// The last argument names each test after its row. GoogleTest needs these names to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pairs, PairMatrix,
                         ::testing::Values(PairCase{"static", false, false, false, "contact"},
                                           PairCase{"kinematic", true, true, false, "contact"},
                                           PairCase{"static_trigger", false, false, true, "trigger"},
                                           PairCase{"kinematic_trigger", true, true, true, "trigger"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScenePhysics, KinematicAgainstStaticReportsNothing) {
    Rigidbody* rb = nullptr;
    t.start("s", [&](Engine&) {
        box("Wall", {0, 0.5f, 3}, false);
        GameObject& lift = box("Lift", {0, 0.5f, 0}, true, true);
        rb = lift.getComponent<Rigidbody>();
    });
    for (int i = 0; i < 60; ++i) {
        // The wall's near face is at z = 2.5 and the lift reaches 0.5 ahead of its centre, so they
        // overlap once the centre passes z = 2, from i = 41 on. The last steps therefore run deep
        // inside the wall.
        rb->movePosition({0, 0.5f, 0.05f * float(i)});
        t.step(1);
    }
    EXPECT_FALSE(t.journal.has("Lift.contact:Wall"));
    EXPECT_FALSE(t.journal.has("Wall.contact:Lift"));
}

TEST_F(ScenePhysics, ColliderOnAChildReachesChildAndBodyWithTheRightOtherObject) {
    t.start("s", [&](Engine& e) {
        box("Ground", {0, -0.5f, 0}, false);
        box("Finish", {0, 1.0f, 0}, false, false, true);
        // Built by hand rather than with `box`, since the rigidbody's own object must have no
        // collider for this test.
        GameObject& car = e.createObject("Car");
        car.addComponent<Probe>(t.journal, "Car").recordTicks = false;
        car.setTag("Player");
        car.transform().setPosition({0, 3, 0});
        car.addComponent<Rigidbody>();
        GameObject& shell = car.createChild("Shell");
        shell.addComponent<Probe>(t.journal, "Shell").recordTicks = false;
        shell.addComponent<BoxCollider>();
    });
    run(2.0);
    // Triggers name the other collider's own object; contacts name the other body's object.
    EXPECT_TRUE(t.journal.has("Shell.trigger:Finish"));
    // The body's object hears of the trigger as well, although the collider sits on its child.
    EXPECT_TRUE(t.journal.has("Car.trigger:Finish"));
    // The finish is told of the shell, while the ground below is told of the car: the same
    // collider is named differently for the two kinds.
    EXPECT_TRUE(t.journal.has("Finish.trigger:Shell"));
    EXPECT_TRUE(t.journal.has("Ground.contact:Car"));
    EXPECT_TRUE(t.journal.has("Car.contact:Ground"));
    EXPECT_TRUE(t.journal.has("Shell.contact:Ground"));
    // The car passes the trigger before it lands.
    EXPECT_LT(t.journal.indexOf("Car.trigger:Finish"), t.journal.indexOf("Car.contact:Ground"));
}

TEST_F(ScenePhysics, TriggerEventsComeBeforeContactEventsInOneStep) {
    t.start("s", [&](Engine&) {
        box("Ground", {0, -0.5f, 0}, false);
        box("Pad", {0, -0.5f, 0}, false, false, true);  // a trigger overlapping the ground's top
        // The mover starts 2 cm above two tops that are both at y = 0, so it meets the pad and the
        // ground in the same step and only the kind of event can decide the order.
        box("Mover", {0, 0.52f, 0}, true);
    });
    run(0.5);
    int trigger = t.journal.indexOf("Mover.trigger:Pad"), contact = t.journal.indexOf("Mover.contact:Ground");
    // Both entries have to be there before their order means anything.
    ASSERT_GE(trigger, 0);
    ASSERT_GE(contact, 0);
    EXPECT_LT(trigger, contact);
}

TEST_F(ScenePhysics, AKinematicCarIsFrozenButMovingBodiesStillHitIt) {
    GameObject* car = nullptr;
    t.start("s", [&](Engine&) {
        box("Ground", {0, -0.5f, 0}, false);
        car = &box("Car", {0, 0.6f, 0}, true);
    });
    run(1.0);
    // The switch happens while the car rests on the ground, so it stays in touch with the ground
    // for the rest of the test.
    car->getComponent<Rigidbody>()->setKinematic(true);
    glm::vec3 frozenAt = car->transform().position();
    // The car's first landing is in the journal already and would make the last check fail.
    t.journal.lines.clear();
    // Added while the scene is running, not in the start callback. It falls 1.5 m onto the car's
    // top at y = 1.
    GameObject& cone = box("Cone", {0, 3.0f, 0}, true);
    (void)cone;
    run(1.5);
    EXPECT_NEAR(glm::distance(car->transform().position(), frozenAt), 0.0f, 1e-4f);
    EXPECT_TRUE(t.journal.has("Car.contact:Cone"));
    EXPECT_FALSE(t.journal.has("Car.contact:Ground"));
}

TEST_F(ScenePhysics, InactiveObjectsLeaveTheWorldAndComeBack) {
    GameObject* pad = nullptr;
    t.start("s", [&](Engine&) {
        pad = &box("Pad", {0, 0, 0}, false, false, true);
        box("Mover", {0, 2.0f, 0}, true);
    });
    pad->setActive(false);
    // There is no ground, so in 1.2 s the mover falls about 7 m, straight through the place of the
    // inactive pad, to about y = -5.
    run(1.2);
    EXPECT_FALSE(t.journal.has("Mover.trigger:Pad"));
    // Moved while inactive: the pad must come back into the world at the new position, not at the
    // one it left.
    pad->transform().setPosition(glm::vec3(0, -6.5f, 0));  // where the mover falls past next
    pad->setActive(true);
    run(1.0);
    EXPECT_TRUE(t.journal.has("Mover.trigger:Pad"));
}

TEST_F(ScenePhysics, DynamicBodiesMoveTheirTransformsAndStaticOnesFollowTheirs) {
    GameObject *mover = nullptr, *shelf = nullptr;
    t.start("s", [&](Engine&) {
        mover = &box("Mover", {0, 5, 0}, true);
        shelf = &box("Shelf", {10, 0, 0}, false);
    });
    run(0.5);
    EXPECT_LT(mover->transform().position().y, 4.0f);  // about 1.2 m fallen
    // Only the transform is changed; the static collider has to follow it before the box gets
    // there.
    shelf->transform().setPosition({0, 2, 0});           // moved under the falling box
    run(0.5);
    EXPECT_TRUE(t.journal.has("Mover.contact:Shelf"));
    // The shelf's top is now at 2.5, and half the box's height makes 3.
    EXPECT_NEAR(mover->transform().position().y, 3.0f, 0.05f);
}

}  // namespace
}  // namespace platform::testing
