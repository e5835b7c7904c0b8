// The trigger props through physics and animation: which bodies start a lift, a gate, a delayed
// animation or a push; where the lift's animator is found; the lift not restarting; the delayed
// animation starting a frame later; the push moving the prop itself, once; and the animation
// events that detach the car and switch the camera.

#include "cameras/SmoothFollow.h"
#include "cameras/register_cameras.h"
#include "platform/anim/clip_builder.h"
#include "content/anim/stock_clips.h"
#include "play/animationScript.h"
#include "play/forcescript.h"
#include "play/lifter.h"
#include "play/ontrigger.h"
#include "props_fixture.h"

namespace platform::testing {
namespace {

// Puts each trigger prop into a small physics world, sends a tagged body into its volume, and
// reads the outcome from the prop's animator, velocity or log lines. The props differ in where
// they find what they act on: the lift searches upwards from its own object, the gate uses its own
// animator, the delayed animation uses a wired object, and the push uses the prop's own body.
// Their set-up runs at the first frame, so tests that inspect it step one frame first. The later
// tests cover missing parts, repeated entries, and clip events that call back into the prop.
enum class Prop { Lift, Gate, DelayedAnimation, Push };

// One row of the tag table: which prop is built, the tag of the body that passes through it, and
// whether the prop must react. The name becomes the suffix of the test's name.
struct TagCase {
    const char* name;
    Prop prop;
    const char* tag;  // of the body thrown into the prop's volume
    bool starts;
};

class TriggerPropTags : public PropWorld, public ::testing::WithParamInterface<TagCase> {
  protected:
    /// Builds the prop with its volume at the origin; returns whether it has started after a
    /// body tagged `tag` went through the volume.
    bool throwThrough(Prop prop, const std::string& tag) {
        // The scene builder fills these in: anim for the three animated props, crate for the push.
        // The switch after the throw must therefore read the pointer that belongs to its own case.
        Animator* anim = nullptr;
        Rigidbody* crate = nullptr;
        GameObject* mover = nullptr;
        level([&](Engine& e) {
            switch (prop) {
            case Prop::Lift: {
                GameObject& lift = e.createObject("Lift");
                anim = &lift.addComponent<Animator>();
                anim->addState("Lift", content::liftClip());
                // The volume is a child of the lift and carries no animator, so the script has to
                // find the one on its parent.
                volume(e, "LiftVolume", {0, 0, 0}, &lift).addComponent<lifter>();
                break;
            }
            case Prop::Gate: {
                GameObject& gate = volume(e, "Gate", {0, 0, 0});
                anim = &gate.addComponent<Animator>();
                // Gives the animator a state to rest in. With the moving state alone, the check on
                // the current state could not tell a started gate from a waiting one.
                anim->addState("Closed", content::stillClip("Closed"));
                anim->addState("GATE_Vehicle_Moving", content::gateClip());
                gate.addComponent<ontrigger>();
                break;
            }
            case Prop::DelayedAnimation: {
                GameObject& bridge = e.createObject("Bridge");
                anim = &bridge.addComponent<Animator>();
                anim->addState("Lift", content::liftClip());
                // The bridge is not related to the volume in the hierarchy, so the script reaches
                // it through this field alone.
                volume(e, "BridgeVolume", {0, 0, 0}).addComponent<animationScript>().animator = &bridge;
                break;
            }
            case Prop::Push: {
                // The crate is trigger volume and physics body in one, because the push acts on
                // the prop itself.
                GameObject& o = volume(e, "Crate", {0, 0, 0});
                crate = &o.addComponent<Rigidbody>();
                o.addComponent<forcescript>();
                break;
            }
            }
            mover = &body(e, "Mover", tag, {0, 3, 0});
        });
        // level() has already run the builder, so mover is set here, and the body has its speed
        // before the first physics step.
        throwDown(*mover);
        seconds(1.0);
        switch (prop) {
        case Prop::Lift: {
            bool on = anim->enabled;
            // The log line and the animator must agree: one line when the lift starts, none when
            // the body is refused.
            EXPECT_EQ(logged("Lift"), on ? 1 : 0);
            return on;
        }
        case Prop::Gate:
            return anim->currentState() == "GATE_Vehicle_Moving";
        case Prop::DelayedAnimation:
            return anim->enabled;
        case Prop::Push:
            // The crate falls under gravity whether or not it is pushed, so the vertical speed is
            // left out and sideways motion alone counts as a start.
            return glm::length(glm::vec2(crate->velocity().x, crate->velocity().z)) > 0.5f;
        }
        // Each of the four props returns inside the switch; this gives the function a value on the
        // path that the compiler cannot rule out.
        return false;
    }
};

TEST_P(TriggerPropTags, StartsOnlyForTheTagsItAccepts) {
    const TagCase& c = GetParam();
    EXPECT_EQ(throwThrough(c.prop, c.tag), c.starts);
}

// The lift accepts both the player and the ForLift tag, the other three props the player alone.
// The untagged rows show that a body without a fitting tag starts nothing.
INSTANTIATE_TEST_SUITE_P(
    Props, TriggerPropTags,
    ::testing::Values(TagCase{"lift_player", Prop::Lift, "Player", true},
                      TagCase{"lift_forlift", Prop::Lift, "ForLift", true},
                      TagCase{"lift_untagged", Prop::Lift, "Untagged", false},
                      TagCase{"gate_player", Prop::Gate, "Player", true},
                      TagCase{"gate_forlift", Prop::Gate, "ForLift", false},
                      TagCase{"gate_untagged", Prop::Gate, "Untagged", false},
                      TagCase{"animation_player", Prop::DelayedAnimation, "Player", true},
                      TagCase{"animation_forlift", Prop::DelayedAnimation, "ForLift", false},
                      TagCase{"animation_untagged", Prop::DelayedAnimation, "Untagged", false},
                      TagCase{"push_player", Prop::Push, "Player", true},
                      TagCase{"push_forlift", Prop::Push, "ForLift", false},
                      TagCase{"push_untagged", Prop::Push, "Untagged", false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- lifter ---

struct AnimatorPlace {
    const char* name;
    // Which of the nested objects get an animator: the volume itself, its parent Mid, or Mid's
    // parent Top.
    bool onSelf, onParent, onGrandparent;
    const char* expected;  // object whose animator is taken, "" for none
};

class LiftAnimatorSearch : public PropWorld, public ::testing::WithParamInterface<AnimatorPlace> {};

// Where several objects have an animator, the one closest to the volume wins: with all three
// present it is Self, with Mid and Top it is Mid. The animator found is also switched off, so that
// the lift waits for a body.
TEST_P(LiftAnimatorSearch, TakesTheNearestAnimatorAndSwitchesItOff) {
    const AnimatorPlace& c = GetParam();
    lifter* lift = nullptr;
    level([&](Engine& e) {
        GameObject& top = e.createObject("Top");
        GameObject& mid = top.createChild("Mid");
        GameObject& self = volume(e, "Self", {0, 0, 0}, &mid);
        for (auto [object, wanted] : {std::pair{&self, c.onSelf}, {&mid, c.onParent}, {&top, c.onGrandparent}})
            if (wanted) object->addComponent<Animator>().addState("Lift", content::liftClip());
        lift = &self.addComponent<lifter>();
    });
    // The search runs at the script's start, which happens in the first frame; before it the field
    // is not filled in.
    frames(1);
    Animator* found = lift->liftAnimator.get();
    if (std::string(c.expected).empty()) {
        EXPECT_EQ(found, nullptr);
        EXPECT_TRUE(loggedError("no animator"));
        return;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject().name(), c.expected);
    EXPECT_FALSE(found->enabled);
}

INSTANTIATE_TEST_SUITE_P(Places, LiftAnimatorSearch,
                         ::testing::Values(AnimatorPlace{"own", true, true, true, "Self"},
                                           AnimatorPlace{"parent", false, true, true, "Mid"},
                                           AnimatorPlace{"grandparent", false, false, true, "Top"},
                                           AnimatorPlace{"none", false, false, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropWorld, ALiftWithoutAnimatorStillLogsAndDoesNotFail) {
    GameObject* car = nullptr;
    level([&](Engine& e) {
        // The volume is a root object without an animator, so the upward search has nowhere left
        // to look.
        volume(e, "LiftVolume", {0, 0, 0}).addComponent<lifter>();
        car = &body(e, "Car", "Player", {0, 3, 0});
    });
    throwDown(*car);
    seconds(1.0);
    // The entry is still logged once, which shows that the trigger call ran through without an
    // animator.
    EXPECT_EQ(logged("Lift"), 1);
}

TEST_F(PropWorld, ASecondEntryDoesNotRestartTheLift) {
    Animator* anim = nullptr;
    GameObject* car = nullptr;
    level([&](Engine& e) {
        GameObject& lift = e.createObject("Lift");
        anim = &lift.addComponent<Animator>();
        anim->addState("Lift", content::liftClip(3.0f, 4.0));
        volume(e, "LiftVolume", {20, 0, 0}).addComponent<lifter>();
        // Kinematic, so the car does not fall and stays where the test puts it; entries and exits
        // come from moving it by hand.
        car = &body(e, "Car", "Player", {0, 0, 0}, /*kinematic=*/true);
    });
    frames(1);
    car->transform().setPosition({20, 0, 0});
    seconds(1.0);
    ASSERT_TRUE(anim->enabled);
    // Takes the car out of the volume, so that putting it back counts as a new entry and not as a
    // continued stay.
    car->transform().setPosition({0, 0, 0});
    seconds(0.5);
    const double before = anim->stateTime();
    const uint64_t entries = anim->entryCount();
    car->transform().setPosition({20, 0, 0});
    seconds(0.5);
    EXPECT_EQ(logged("Lift"), 2);
    EXPECT_EQ(anim->entryCount(), entries);
    EXPECT_NEAR(anim->stateTime(), before + 0.5, 1e-9);
}

// --- ontrigger ---

TEST_F(PropWorld, AGateWithoutAnimatorReportsItAndIgnoresTheCar) {
    GameObject* car = nullptr;
    level([&](Engine& e) {
        volume(e, "Gate", {0, 0, 0}).addComponent<ontrigger>();
        car = &body(e, "Car", "Player", {0, 3, 0});
    });
    throwDown(*car);
    seconds(1.0);
    // The error must appear, and the car's pass through the volume must do no harm although there
    // is nothing to play.
    EXPECT_TRUE(loggedError("no animator on the gate"));
}

// --- animationScript ---

TEST_F(PropWorld, TheDelayedAnimationStartsOnTheFrameAfterTheEntry) {
    Animator* anim = nullptr;
    GameObject* car = nullptr;
    bool entered = false;
    level([&](Engine& e) {
        GameObject& bridge = e.createObject("Bridge");
        anim = &bridge.addComponent<Animator>();
        anim->addState("Lift", content::liftClip());
        GameObject& v = volume(e, "BridgeVolume", {0, 0, 0});
        v.addComponent<animationScript>().animator = &bridge;
        // The probe sits on the same object as the script and records the entry, so the test knows
        // the exact frame in which it happened.
        v.addComponent<Probe>(t.journal, "Volume").atTrigger = [&](Probe&, GameObject&) { entered = true; };
        car = &body(e, "Car", "Player", {0, 3, 0});
    });
    throwDown(*car);
    frames(1);
    EXPECT_FALSE(anim->enabled);  // switched off at start
    // Steps one frame at a time and stops at the entry, with a limit of 64 frames (one second) in
    // case the car never arrives.
    for (int i = 0; i < 64 && !entered; ++i) frames(1);
    ASSERT_TRUE(entered);
    // In the frame of the entry the animator is still off; the single frame after it must switch
    // it on.
    EXPECT_FALSE(anim->enabled);
    frames(1);
    EXPECT_TRUE(anim->enabled);
}

TEST_F(PropWorld, AnimationEventsDetachTheCarAndSwitchTheCamera) {
    // The fixture registers the play classes; the follow camera comes from the cameras and needs
    // its own registration.
    registerCameras();
    GameObject* platform = nullptr;
    GameObject* car = nullptr;
    SmoothFollow* camera = nullptr;
    level([&](Engine& e) {
        camera = &e.createObject("Main Camera").addComponent<SmoothFollow>();
        platform = &volume(e, "Platform", {0, 0, 0});
        Animator& anim = platform->addComponent<Animator>();
        // Raises the platform 4 m in 2 s, with UnChild due at 0.5 s and CameraOff at 1.0 s of the
        // clip. The checks at 0.25, 0.75 and 1.75 s fall well between the events, which leaves
        // room for the few frames before the clip starts.
        anim.addState("Raise", ClipBuilder("Raise")
                                   .length(2.0)
                                   .position("", {{0.0, {0, 0, 0}}, {2.0, {0, 4, 0}}})
                                   .relative()
                                   .event(0.5, "UnChild")
                                   .event(1.0, "CameraOff")
                                   .build());
        platform->addComponent<animationScript>().animator = platform;
        // The car rides on the platform, inside its volume.
        car = &platform->createChild("Car");
        car->setTag("Player");
        // A kinematic car does not fall once it is detached, so its position after UnChild can be
        // compared exactly.
        car->addComponent<Rigidbody>().setKinematic(true);
        car->addComponent<BoxCollider>();
    });
    seconds(0.25);
    EXPECT_EQ(car->parent(), platform);
    EXPECT_GT(car->transform().position().y, 0.0f);  // carried up
    seconds(0.5);
    ASSERT_EQ(car->parent(), nullptr);
    const glm::vec3 leftAt = car->transform().position();
    EXPECT_GT(leftAt.y, 0.5f);  // kept its world pose when it left
    EXPECT_FALSE(camera->ChangeCameraa);
    seconds(1.0);
    EXPECT_TRUE(camera->ChangeCameraa);
    EXPECT_EQ(camera->distance, 10.0f);
    EXPECT_EQ(camera->height, 4.0f);
    // The platform goes on rising after the car has left, while the car stays at the height where
    // it was let go.
    EXPECT_GT(platform->transform().position().y, leftAt.y + 1.0f);
    EXPECT_NEAR(glm::distance(car->transform().position(), leftAt), 0.0f, 1e-5f);
}

TEST_F(PropWorld, AnimationEventsWithNothingToActOnAreReported) {
    animationScript* prop = nullptr;
    // The prop is alone in the scene: there is no player to detach, no camera to switch and no
    // animator to run. Each call must report what it misses instead of failing.
    level([&](Engine& e) { prop = &e.createObject("Prop").addComponent<animationScript>(); });
    frames(1);
    prop->UnChild();
    prop->CameraOff();
    prop->animationRun();
    EXPECT_TRUE(loggedError("no object tagged Player"));
    EXPECT_TRUE(loggedError("no follow camera"));
    EXPECT_TRUE(loggedError("has no animator"));
}

// --- forcescript ---

TEST_F(PropWorld, ThePushMovesThePropOnceAlongItsOwnForwardAndNotTheCar) {
    Rigidbody* crate = nullptr;
    Rigidbody* car = nullptr;
    level([&](Engine& e) {
        GameObject& o = volume(e, "Crate", {0, 0, 0});
        o.transform().setEulerAngles({0, 90, 0});  // forward is +x
        crate = &o.addComponent<Rigidbody>();
        crate->mass = 2.0f;
        o.addComponent<forcescript>().thrust = 100.0f;
        car = body(e, "Car", "Player", {0, 3, 0}).getComponent<Rigidbody>();
    });
    throwDown(car->gameObject());
    seconds(1.0);
    // 100 N on 2 kg over one 1/64 s step.
    const float expected = 100.0f / 2.0f * float(kFrame);
    // 100 / 2 / 64 = 0.78125 m/s. A push that lasted a second step would give 1.5625, so this also
    // shows that the force is applied once.
    EXPECT_NEAR(crate->velocity().x, expected, 1e-3f);
    // Without the turn, forward would be the z axis; no speed along it shows that the push follows
    // the prop's own direction.
    EXPECT_NEAR(crate->velocity().z, 0.0f, 1e-4f);
    // The car was thrown straight down, so any sideways speed here could come only from a push on
    // the wrong body.
    EXPECT_NEAR(car->velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(car->velocity().z, 0.0f, 1e-4f);
}

TEST_F(PropWorld, APushPropWithoutBodyReportsIt) {
    GameObject* car = nullptr;
    level([&](Engine& e) {
        // volume() adds a trigger collider but no rigid body, so the push has nothing to act on.
        volume(e, "Crate", {0, 0, 0}).addComponent<forcescript>();
        car = &body(e, "Car", "Player", {0, 3, 0});
    });
    throwDown(*car);
    seconds(1.0);
    EXPECT_TRUE(loggedError("no physics body"));
}

}  // namespace
}  // namespace platform::testing
