// Animators driven by a running engine: poses, relative tracks, loops, states, parameters,
// transitions, and what pauses or freezes them.

#include <gtest/gtest.h>

#include "anim_fixture.h"

namespace platform::testing {
namespace {

// x goes 0 -> 1 over a second.
ClipRef slide(bool loop) {
    return ClipBuilder(loop ? "SlideLoop" : "Slide")
        .length(1)
        .loop(loop)
        .position("", {{0, {0, 0, 0}}, {1, {1, 0, 0}}})
        .build();
}
// Rises 2 m from where it stands over a second.
ClipRef rise() {
    return ClipBuilder("Rise").position("", {{0, {0, 0, 0}}, {1, {0, 2, 0}}}).relative().build();
}

/// A started engine of its own with the animation module and one "Rig" playing `clip` as `state`.
Animator& soloRig(TestEngine& fresh, const std::string& state, ClipRef clip) {
    auto module = std::make_shared<AnimationModule>();
    fresh.engine.setService<AnimationModule>(module);
    fresh.engine.addModule(*module);
    Animator* a = nullptr;
    fresh.start("s", [&](Engine& e) {
        a = &e.createObject("Rig").addComponent<Animator>();
        a->addState(state, clip);
    });
    return *a;
}

TEST(AnimatorPose, AbsoluteTrackLoopsOrHoldsItsLastPose) {
    struct Case {
        bool loop;
        int frames;
        float x;
        double normalized;
    };
    const Case cases[] = {
        {false, 32, 0.5f, 0.5}, {false, 64, 1.0f, 1.0},  {false, 320, 1.0f, 1.0},  // holds at the end
        {true, 32, 0.5f, 0.5},  {true, 80, 0.25f, 1.25}, {true, 192, 0.0f, 3.0},   // wraps round
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "loop " << c.loop << " frames " << c.frames);
        TestEngine fresh;
        Animator* a = &soloRig(fresh, "Move", slide(c.loop));
        fresh.step(c.frames, kFrame);
        EXPECT_NEAR(a->gameObject().transform().localPosition().x, c.x, 1e-5f);
        EXPECT_NEAR(a->normalizedTime(), c.normalized, 1e-9);
        EXPECT_EQ(a->currentState(), "Move");
    }
}

TEST_F(AnimTest, RelativeTrackPlaysFromWhereTheObjectStands) {
    Animator& a = rig([](Animator& an) { an.addState("Rise", rise()); }, {5, 1, 2});
    frames(32);
    expectNear(position(), {5, 2, 2});
    frames(64);
    expectNear(position(), {5, 3, 2});  // held at the top
    // Moved elsewhere and played again: it rises from there.
    object().transform().setLocalPosition({-1, 10, 0});
    a.play("Rise");
    frames(64);
    expectNear(position(), {-1, 12, 0});
}

TEST_F(AnimTest, RelativeRotationTurnsAboutTheObjectsOwnAxesFromItsStartingOrientation) {
    rig([](Animator& an) {
        an.gameObject().transform().setLocalEulerAngles({0, 30, 0});
        an.addState("Open",
                    ClipBuilder("Open").rotation("", {{0, {0, 0, 0}}, {1, {0, 90, 0}}}).relative().build());
    });
    frames(64);
    EXPECT_NEAR(degreesBetween(object().transform().localRotation(), Transform::fromEuler({0, 120, 0})), 0.0f,
                0.05f);

    // Tipped 90 degrees forward, its own up axis is the parent's forward: the same clip now
    // turns it about that axis, taking its forward from straight down to pointing right.
    object().transform().setLocalEulerAngles({90, 0, 0});
    animator->play("Open");
    frames(64);
    expectNear(object().transform().forward(), {1, 0, 0});
}

TEST_F(AnimTest, RestRelativeTracksIgnoreWhereAnEarlierStateLeftThePart) {
    // "Rise" moves the object up from its entry pose; "Side" holds it 1 m right of its rest pose.
    Animator& a = rig(
        [](Animator& an) {
            an.addState("Rise", rise());
            an.addState(
                "Side",
                ClipBuilder("Side").length(1).position("", {{0, {1, 0, 0}}}).relativeToRest().build());
        },
        {0, 0, 3});
    frames(64);
    expectNear(position(), {0, 2, 3});
    a.play("Side");
    frames(1);
    expectNear(position(), {1, 0, 3});
}

TEST_F(AnimTest, TracksReachDescendantsByPathAndAMissingOneIsReported) {
    rig([](Animator& an) {
        GameObject& hinge = an.gameObject().createChild("Door").createChild("Hinge");
        hinge.transform().setLocalPosition({0, 0, 1});
        an.addState("Swing", ClipBuilder("Swing")
                                 .position("Door/Hinge", {{0, {0, 0, 0}}, {1, {0, 0, 4}}})
                                 .scale("Door/Nothing", {{0, {2, 2, 2}}})
                                 .scale("", {{0, {1, 1, 1}}, {1, {3, 3, 3}}})
                                 .build());
    });
    frames(32);
    GameObject* hinge = object().findChild("Door")->findChild("Hinge");
    expectNear(hinge->transform().localPosition(), {0, 0, 2});
    expectNear(object().transform().localScale(), {2, 2, 2});  // the other tracks still play
    EXPECT_TRUE(logged("'Door/Nothing', which does not exist"));
}

TEST_F(AnimTest, StatesDefaultsAndUnknownNames) {
    Animator& a = rig([](Animator& an) {
        an.addState("Idle", slide(true));
        an.addState("Up", rise());
        EXPECT_FALSE(an.addState("Up", slide(false)));  // a name is used once
        EXPECT_FALSE(an.addState("Broken", nullptr));
        EXPECT_FALSE(an.addState("Bad", ClipBuilder("Bad").length(-1).build()));
        an.setDefaultState("Nowhere");  // unknown: the default stays the first state
    });
    EXPECT_TRUE(logged("already exists"));
    EXPECT_TRUE(logged("'Broken' has no clip"));
    EXPECT_TRUE(logged("clip 'Bad': length"));
    EXPECT_TRUE(logged("no state 'Nowhere'"));
    EXPECT_FALSE(a.hasState("Bad"));
    EXPECT_EQ(a.currentState(), "");  // nothing entered before the first update

    frames(16);
    EXPECT_EQ(a.currentState(), "Idle");
    t.log.clear();
    a.play("Dance9");
    EXPECT_TRUE(logged("no state 'Dance9' to play"));
    EXPECT_EQ(a.currentState(), "Idle");
    EXPECT_DOUBLE_EQ(a.stateTime(), 0.25);  // not restarted either
    a.play("Idle");
    EXPECT_DOUBLE_EQ(a.stateTime(), 0.0);  // playing the current state starts it over
}

TEST_F(AnimTest, PlayBeforeTheFirstUpdateReplacesTheDefault) {
    Animator& a = rig([](Animator& an) {
        an.addState("Idle", slide(true));
        an.addState("Up", rise());
        an.play("Up");
    });
    frames(1);
    EXPECT_EQ(a.currentState(), "Up");
}

TEST_F(AnimTest, BoolParametersDriveTransitions) {
    Animator& a = rig([](Animator& an) {
        for (const char* s : {"Idle", "Walk", "Run", "Wave"}) an.addState(s, slide(true));
        an.addTransition("Idle", "Walk", "walking", true);  // only from Idle
        an.addTransition("Walk", "Idle", "walking", false);
        an.addTransition(std::string(Animator::kAnyState), "Wave", "wave", true);
        an.addTransition("Nowhere", "Walk", "x", true);  // refused
    });
    EXPECT_TRUE(logged("names an unknown state"));
    EXPECT_FALSE(a.getBool("walking"));  // never set: false
    frames(1);
    EXPECT_EQ(a.currentState(), "Idle");

    a.setBool("walking", true);
    EXPECT_TRUE(a.getBool("walking"));
    EXPECT_EQ(a.currentState(), "Idle");  // checked at the next update
    frames(1);
    EXPECT_EQ(a.currentState(), "Walk");
    EXPECT_DOUBLE_EQ(a.stateTime(), kFrame);  // entered before time advanced

    a.play("Run");  // "walking" still true, but no transition leaves Run on it
    frames(2);
    EXPECT_EQ(a.currentState(), "Run");

    a.setBool("wave", true);
    frames(1);
    EXPECT_EQ(a.currentState(), "Wave");
    frames(20);  // the condition still holds: no restart of the state already playing
    EXPECT_EQ(a.currentState(), "Wave");
    EXPECT_DOUBLE_EQ(a.stateTime(), 21 * kFrame);
}

TEST_F(AnimTest, DisabledAnimatorStaysFrozenAndStartsWhereItIsWhenEnabled) {
    // Like a lift that waits for its car: disabled at start, moved meanwhile, then enabled.
    Animator& a = rig([](Animator& an) {
        an.addState("Rise", rise());
        an.enabled = false;
    });
    frames(30);
    EXPECT_EQ(a.currentState(), "");
    object().transform().setLocalPosition({4, 0, 0});
    a.enabled = true;
    frames(32);
    expectNear(position(), {4, 1, 0});
    a.enabled = false;
    object().transform().setLocalPosition({4, 7, 0});  // nothing writes over it now
    frames(20);
    expectNear(position(), {4, 7, 0});
    EXPECT_DOUBLE_EQ(a.stateTime(), 0.5);
    a.enabled = true;
    frames(16);
    expectNear(position(), {4, 1.5f, 0});  // continues the same state from the same base
    a.enabled = true;                      // enabling again changes nothing
    EXPECT_DOUBLE_EQ(a.stateTime(), 0.75);
}

TEST_F(AnimTest, TimeScaleZeroFreezesAnimation) {
    Animator& a = rig([](Animator& an) { an.addState("Move", slide(true)); });
    frames(16);
    t.engine.setTimeScale(0.0);
    double frozenAt = a.stateTime();
    glm::vec3 pose = position();
    frames(50);
    EXPECT_DOUBLE_EQ(a.stateTime(), frozenAt);
    expectNear(position(), pose, 0.0f);
    t.engine.setTimeScale(0.5);
    frames(2);
    EXPECT_DOUBLE_EQ(a.stateTime(), frozenAt + kFrame);
}

TEST_F(AnimTest, InactiveObjectPausesAndContinuesWhenActiveAgain) {
    Animator& a = rig([](Animator& an) { an.addState("Move", slide(false)); });
    frames(16);
    object().setActive(false);
    frames(40);
    EXPECT_DOUBLE_EQ(a.stateTime(), 0.25);
    object().setActive(true);
    frames(16);
    EXPECT_DOUBLE_EQ(a.stateTime(), 0.5);
    EXPECT_NEAR(position().x, 0.5f, 1e-5f);

    // An inactive ancestor pauses it the same way.
    GameObject* parent = &t.engine.createObject("Parent");
    object().setParent(parent);
    parent->setActive(false);
    frames(8);
    EXPECT_DOUBLE_EQ(a.stateTime(), 0.5);
    parent->setActive(true);
    frames(8);
    EXPECT_DOUBLE_EQ(a.stateTime(), 0.625);
}

// A pose that cannot change (an ended clip, a frozen frame) is not written again, but whatever
// other code does to an animated part is still undone by the next update, channel by channel.
TEST_F(AnimTest, HeldPoseIsRestoredAfterOtherCodeMovesThePart) {
    const ClipRef door = ClipBuilder("Door")
                             .length(1)
                             .position("", {{0, {0, 0, 0}}, {1, {2, 0, 0}}})
                             .rotation("", {{0, {0, 0, 0}}, {1, {0, 90, 0}}})
                             .build();
    struct Case {
        const char* name;
        double timeScale;  // while the part is pushed
        std::function<void(Transform&)> push;
    };
    const Case cases[] = {
        {"moved after the end", 1.0, [](Transform& tr) { tr.setLocalPosition({7, 7, 7}); }},
        {"turned after the end", 1.0, [](Transform& tr) { tr.setLocalEulerAngles({0, 10, 0}); }},
        {"scaled after the end", 1.0, [](Transform& tr) { tr.setLocalScale({3, 3, 3}); }},
        {"moved while frozen", 0.0, [](Transform& tr) { tr.setLocalPosition({7, 7, 7}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine fresh;
        Animator* a = &soloRig(fresh, "Open", door);
        fresh.step(80, kFrame);  // past the end: held
        Transform& tr = a->gameObject().transform();
        const glm::vec3 heldAt = tr.localPosition();
        const glm::quat heldRot = tr.localRotation();
        const uint64_t version = tr.version();
        fresh.step(5, kFrame);
        EXPECT_EQ(tr.version(), version) << "an unchanged held pose is not written again";

        fresh.engine.setTimeScale(c.timeScale);
        fresh.step(1, kFrame);  // the scale takes effect from this frame on
        const glm::vec3 scaleBefore = tr.localScale();
        c.push(tr);
        fresh.step(1, kFrame);
        // Keyed channels come back exactly; the unkeyed scale is left as the push set it.
        EXPECT_EQ(tr.localPosition(), heldAt);
        EXPECT_EQ(tr.localRotation(), heldRot);
        if (c.name == std::string("scaled after the end")) EXPECT_EQ(tr.localScale(), glm::vec3(3));
        else EXPECT_EQ(tr.localScale(), scaleBefore);
    }
}

TEST_F(AnimTest, HeldPoseIsWrittenAgainWhenTheStateIsEnteredAgain) {
    Animator& a = rig([](Animator& an) { an.addState("Move", slide(false)); });
    frames(80);
    EXPECT_FLOAT_EQ(position().x, 1.0f);
    a.play("Move");
    frames(1);
    EXPECT_NEAR(position().x, float(kFrame), 1e-6f);  // from the start again, not held
}

}  // namespace
}  // namespace platform::testing
