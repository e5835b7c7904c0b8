// The game's ready-made clips: the lift, the gate and the celebration figure's dances.

#include <gtest/gtest.h>

#include "content/anim/dance_clips.h"
#include "content/anim/stock_clips.h"
#include "platform/anim/anim_fixture.h"

namespace content {
namespace {

using namespace platform;
using namespace platform::testing;

// Plays the ready-made clips on small rigs and checks the poses they produce at known times. A rig
// gets its states first, then frames of 1/64 s or larger explicit steps advance the animator, and
// transforms are read back. Starting poses are deliberately not zero, which shows that the motion
// is added to where the object stands. The dance tests reduce a figure to a list of positions and
// directions, so whole poses can be compared with one number.
TEST_F(AnimTest, LiftRisesFromWhereItStandsEasingAndStaysUp) {
    rig([](Animator& a) { a.addState("Lift", liftClip(3.0f, 4.0)); }, {2, 5, -1});
    // A steady rise of 3 over 4 s would already be about 0.30 up by now, so the 0.1 limit below
    // proves the slow start.
    frames(26);  // 0.40625 s, a tenth of the way: eased, it has barely moved
    EXPECT_GT(position().y, 5.0f);
    EXPECT_LT(position().y, 5.0f + 0.1f);
    frames(102);  // 2 s: half the height
    expectNear(position(), {2, 6.5f, -1});
    // Another 7 s makes 9 s in all, well past the 4 s clip. If it looped, the lift would be 1 s
    // into its third pass instead of at the top.
    frames(128 + 320);
    expectNear(position(), {2, 8, -1});
}

TEST_F(AnimTest, GateWaitsClosedThenSwingsNinetyDegreesAboutItsHinge) {
    // As a level sets it up: a still default state, the swing played when the car arrives.
    Animator& a = rig([](Animator& an) {
        // The gate stands at 180 degrees, so a swing written as absolute angles from zero would
        // end in the wrong place.
        an.gameObject().transform().setLocalEulerAngles({0, 180, 0});
        an.addState("Closed", stillClip("Closed"));
        an.addState("GATE_Vehicle_Moving", gateClip());
    });
    const glm::quat closed = Transform::fromEuler({0, 180, 0});
    frames(30);
    EXPECT_NEAR(degreesBetween(object().transform().localRotation(), closed), 0.0f, 0.01f);
    a.play("GATE_Vehicle_Moving");
    // Two steps of 0.3 s are half of the 1.2 s swing: 180 + 45 = 225 degrees. The next two finish
    // it at 270.
    t.step(2, 0.3);
    EXPECT_NEAR(degreesBetween(object().transform().localRotation(), Transform::fromEuler({0, 225, 0})), 0.0f,
                0.05f);
    t.step(2, 0.3);
    EXPECT_NEAR(degreesBetween(object().transform().localRotation(), Transform::fromEuler({0, 270, 0})), 0.0f,
                0.05f);
    // More than a second and a half beyond the end: the gate stays open and neither loops nor
    // returns to the closed state.
    frames(100);
    EXPECT_NEAR(degreesBetween(object().transform().localRotation(), Transform::fromEuler({0, 270, 0})), 0.0f,
                0.05f);
}

TEST_F(AnimTest, GateCanTurnAHingeChildInstead) {
    rig([](Animator& an) {
        an.gameObject().createChild("Hinge");
        an.addState("Open", gateClip(-90.0f, 1.2, "Hinge"));
    });
    t.step(4, 0.3);
    EXPECT_NEAR(degreesBetween(object().findChild("Hinge")->transform().localRotation(),
                               Transform::fromEuler({0, -90, 0})),
                0.0f, 0.05f);
    // The clip names the child, so the root that carries the animator must not turn as well.
    EXPECT_NEAR(degreesBetween(object().transform().localRotation(), glm::quat(1, 0, 0, 0)), 0.0f, 0.01f);
}

// ---------------------------------------------------------------------------------------------
// Dances

// A figure as the celebration template builds one: parts at their joints, hanging down.
void buildFigure(GameObject& root) {
    const std::pair<const char*, glm::vec3> parts[] = {
        {"Body", {0, 1.0f, 0}},     {"Head", {0, 1.6f, 0}},      {"ArmL", {-0.3f, 1.45f, 0}},
        {"ArmR", {0.3f, 1.45f, 0}}, {"LegL", {-0.12f, 0.8f, 0}}, {"LegR", {0.12f, 0.8f, 0}}};
    // Parts are placed at their joints before the animator is added, so the pose it starts from is
    // the standing figure.
    for (auto& [name, at] : parts) root.createChild(name).transform().setLocalPosition(at);
    setUpDanceFigure(root.addComponent<Animator>());
}

// Where the figure's root and parts are and which way each points (root forward, parts down).
std::vector<glm::vec3> stance(const GameObject& root) {
    // Two entries for the root, then two for each part. The direction is needed because a limb
    // swinging about its joint keeps its position; a twist about the limb's own length does not
    // show.
    std::vector<glm::vec3> s = {root.transform().localPosition(),
                                root.transform().localRotation() * glm::vec3(0, 0, 1)};
    for (auto name : kFigureParts) {
        const Transform& p = root.findChild(std::string(name))->transform();
        s.push_back(p.localPosition());
        s.push_back(p.localRotation() * glm::vec3(0, -1, 0));
    }
    return s;
}

// Compares entry by entry, so both lists must come from figures with the same parts. Positions
// count in metres and directions as the chord between unit vectors: a 17 degree turn gives 2 x
// sin(8.5 degrees), about 0.3.
float largestDifference(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
    float most = 0.0f;
    for (size_t i = 0; i < a.size(); ++i) most = std::max(most, glm::length(a[i] - b[i]));
    return most;
}

TEST(DanceClips, SixLoopingDancesOfOneToTwoSecondsThatEndWhereTheyStart) {
    for (int n = 1; n <= kDanceCount; ++n) {
        SCOPED_TRACE(n);
        ClipRef clip = danceClip(n);
        // Stops here on an empty clip, because the checks below dereference it.
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, danceName(n));
        EXPECT_EQ(validateClip(*clip), "");
        EXPECT_TRUE(clip->loop);
        EXPECT_GE(clip->length, 1.0);
        EXPECT_LE(clip->length, 2.0);
        for (const AnimationTrack& track : clip->tracks) {
            SCOPED_TRACE(track.path);
            // Tracks are measured from the rest pose, so one dance cannot build on the pose
            // another left behind.
            EXPECT_EQ(track.base, TrackBase::Rest);
            if (!track.position.empty()) {
                // Equal first and last samples keep the figure from jumping when the loop wraps.
                expectNear(sampleKeys(track.position, 0.0), sampleKeys(track.position, clip->length));
            }
            if (!track.rotation.empty()) {
                EXPECT_LT(
                    degreesBetween(sampleKeys(track.rotation, 0.0), sampleKeys(track.rotation, clip->length)),
                    0.01f);
            }
        }
    }
    // Dances are numbered from 1, so both neighbours of the valid range have to give an empty
    // clip.
    EXPECT_FALSE(danceClip(0));
    EXPECT_FALSE(danceClip(kDanceCount + 1));
}

TEST_F(AnimTest, EachDanceMovesTheFigureVisiblyAndDifferently) {
    t.start("dance", [](Engine& e) {
        GameObject& f = e.createObject("Figure");
        f.transform().setLocalPosition({3, 0, 7});
        f.transform().setLocalEulerAngles({0, 90, 0});
        buildFigure(f);
    });
    GameObject& figure = *t.engine.findPath("Figure");
    Animator& dancer = *figure.getComponent<Animator>();
    EXPECT_TRUE(t.log.lines().empty());
    frames(1);
    EXPECT_EQ(dancer.currentState(), "Idle");
    // Taken after a frame in Idle, as the reference against which every dance's movement is
    // measured.
    const std::vector<glm::vec3> rest = stance(figure);

    // Eight snapshots an eighth of a second apart, per dance.
    auto perform = [&](int n) {
        dancer.play(danceName(n));
        std::vector<std::vector<glm::vec3>> shots;
        // Eight snapshots span one second, the shortest length a dance may have.
        for (int k = 0; k < 8; ++k) {
            frames(8);
            shots.push_back(stance(figure));
        }
        return shots;
    };
    std::vector<std::vector<std::vector<glm::vec3>>> dances;
    for (int n = 1; n <= kDanceCount; ++n) dances.push_back(perform(n));

    for (int a = 0; a < kDanceCount; ++a) {
        SCOPED_TRACE(a + 1);
        float moved = 0.0f;
        for (auto& shot : dances[a]) moved = std::max(moved, largestDifference(shot, rest));
        EXPECT_GT(moved, 0.3f);  // a limb swings by at least ~17 degrees, or the figure moves 0.3 m
        for (int b = a + 1; b < kDanceCount; ++b) {
            // Snapshots are compared at equal times, so one clear difference at any of the eight
            // is enough to tell two dances apart.
            float apart = 0.0f;
            for (size_t k = 0; k < dances[a].size(); ++k)
                apart = std::max(apart, largestDifference(dances[a][k], dances[b][k]));
            EXPECT_GT(apart, 0.3f) << "dances " << a + 1 << " and " << b + 1 << " look alike";
        }
    }
    // Measured from the rest pose: dancing the first again, after the others, looks the same.
    auto again = perform(1);
    for (size_t k = 0; k < again.size(); ++k) EXPECT_LT(largestDifference(again[k], dances[0][k]), 1e-4f);
}

TEST_F(AnimTest, ACopiedFigureDancesTheDanceItsBoolAsksFor) {
    t.start("finish", [](Engine&) {});
    const ObjectTemplate figure("Figure", buildFigure);
    for (int n = 1; n <= kDanceCount; ++n) {
        SCOPED_TRACE(n);
        GameObject& copy = t.engine.instantiate(figure, {float(n), 0, 0}, glm::quat(1, 0, 0, 0));
        Animator& dancer = *copy.getComponent<Animator>();
        // The bool has the same name as the dance's state, and a single frame must be enough to
        // carry the new copy from its default state into the dance.
        dancer.setBool(danceName(n), true);  // right after copying, as the finish does
        frames(1);
        EXPECT_EQ(dancer.currentState(), danceName(n));
        // A further second with the bool still set: the dancer must stay in the state, not drop
        // back to Idle.
        frames(64);
        EXPECT_EQ(dancer.currentState(), danceName(n));
    }
    EXPECT_TRUE(t.log.lines().empty());
}

}  // namespace
}  // namespace content
