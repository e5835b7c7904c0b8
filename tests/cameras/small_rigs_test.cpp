// The small rigs: the circling camera's fixed rate, the offset camera's follow, swing and facing
// (finite for zero and opposite positions), and the free-flying camera's movement, look and
// cursor lock.

#include <cmath>

#include <gtest/gtest.h>

#include "cameras/CameraRotator.h"
#include "cameras/CameraScript.h"
#include "cameras/MyCameraScript.h"
#include "rig_fixture.h"
#include "support/test_track.h"

namespace platform::testing {
namespace {

// Puts three camera rigs, one at a time, into a fresh engine and compares where they end up with
// positions worked out by hand. The fixtures build the scene, and the tests then move objects or
// queue pointer and key events and step frames. The order matters for the offset camera: its
// offset is taken in the fixture's first frame, so anything moved later changes the goal and not
// the offset. The flying camera also needs physics, because its moves land at fixed steps.
struct CircleCase {
    bool hasTarget;
    int frames;  // of 1/60 s
    float degrees;
};

class CameraRotatorCircle : public ::testing::TestWithParam<CircleCase> {};

TEST_P(CameraRotatorCircle, CirclesTheTargetAtTwentyDegreesASecond) {
    const CircleCase& c = GetParam();
    RigFixture f;
    CameraRotator* rig = nullptr;
    // A centre away from the origin tells circling the target apart from circling the world's
    // origin.
    const glm::vec3 centre{5, 0, 5};
    f.t.start("s", [&](Engine& e) {
        GameObject& target = e.createObject("Target");
        target.transform().setPosition(centre);
        rig = &f.camera(e, {5, 2, -5}).addComponent<CameraRotator>();
        // The camera faces the centre from the start, so the later facing check holds only if its
        // rotation turns along with its position. Without a target nothing moves and it still
        // holds.
        rig->transform().lookAt(centre);
        if (c.hasTarget) rig->target = &target;
    });
    f.t.step(c.frames);
    const glm::vec3 at = rig->transform().position();
    // The camera starts 10 units along -z from the centre, a yaw of 180, so that is taken off.
    // Sixty frames are one second and give 20 degrees; thirty give 10.
    EXPECT_NEAR(wrap180(yawAround(centre, at) - 180.0f), c.degrees, 1e-2f);
    EXPECT_NEAR(glm::length(glm::vec2(at.x - centre.x, at.z - centre.z)), 10.0f, 1e-4f);
    EXPECT_NEAR(at.y, 2.0f, 1e-5f);
    EXPECT_TRUE(faces(rig->gameObject(), centre));  // turned with the swing
}

INSTANTIATE_TEST_SUITE_P(Rates, CameraRotatorCircle,
                         ::testing::Values(CircleCase{true, 60, 20}, CircleCase{true, 30, 10}, CircleCase{true, 540, 180},
                                           CircleCase{false, 60, 0}));

struct OffsetFixture : RigFixture {
    GameObject* player = nullptr;
    MyCameraScript* rig = nullptr;
    explicit OffsetFixture(float smooth, bool rotate, bool look) {
        t.start("s", [&](Engine& e) {
            player = &e.createObject("Player");
            rig = &camera(e, {0, 3, -6}).addComponent<MyCameraScript>();
            // The player stays at the origin until the first step is over, so the offset equals
            // the camera's own position. Moving the player earlier would become part of the
            // offset.
            rig->PlayerTransform = player;
            rig->SmoothFactor = smooth;
            rig->RotateAroundPlayer = rotate;
            rig->LookAtPlayer = look;
        });
        t.step();  // the start takes the offset (0, 3, -6)
    }
    glm::vec3 at() const { return rig->transform().position(); }
};

struct OffsetCase {
    const char* name;
    bool rotate, look;
    float dragPixels;  // sideways, while following; "Mouse X" is a tenth of it
    float swing;       // degrees the offset turns
    bool keepsOrientation;
};

class MyCameraScriptFollow : public ::testing::TestWithParam<OffsetCase> {};

// With a factor of 1 the camera reaches its goal in one frame, so the position can be compared
// exactly after the drag. The swing must stay in the offset: the frame that releases the pointer
// may not undo it.
TEST_P(MyCameraScriptFollow, FollowsAtTheStartingOffsetSwungByTheMouse) {
    const OffsetCase& c = GetParam();
    OffsetFixture f(1.0f, c.rotate, c.look);
    const glm::quat facing = f.rig->transform().rotation();
    f.player->transform().setPosition({4, 0, 2});
    f.drag(0, {900, 500}, {c.dragPixels, 0});
    // The offset turns about the world's up axis, so the height of 3 stays the same whatever the
    // swing.
    const glm::vec3 offset = glm::angleAxis(glm::radians(c.swing), glm::vec3(0, 1, 0)) * glm::vec3(0, 3, -6);
    EXPECT_LT(glm::length(f.at() - (glm::vec3(4, 0, 2) + offset)), 1e-4f);
    if (c.keepsOrientation) {
        // The comparison is exact: with both flags off the camera's rotation may not be touched at
        // all.
        EXPECT_EQ(f.rig->transform().rotation(), facing);
    } else {
        EXPECT_TRUE(faces(f.rig->gameObject(), {4, 0, 2}));
    }
}

// The swing is 5 degrees per unit of "Mouse X": 20 pixels are 2 units and 10 degrees, -36 pixels
// are -3.6 units and -18 degrees. The "swing" row has look off and still expects the camera to
// face the player, so RotateAroundPlayer alone is enough for that.
INSTANTIATE_TEST_SUITE_P(Flags, MyCameraScriptFollow,
                         ::testing::Values(OffsetCase{"followOnly", false, false, 20, 0, true},
                                           OffsetCase{"lookOnly", false, true, 20, 0, false},
                                           OffsetCase{"swing", true, false, 20, 10, false},
                                           OffsetCase{"swingBack", true, true, -36, -18, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DegenerateCase {
    const char* name;
    glm::vec3 camera, player;  // placed after the start took the offset (0, 3, -6)
};

class MyCameraScriptDegenerate : public ::testing::TestWithParam<DegenerateCase> {};

TEST_P(MyCameraScriptDegenerate, ZeroAndOppositePositionsStayFiniteAndArrive) {
    const DegenerateCase& c = GetParam();
    // A factor of 0.5 keeps the camera on its way for many frames, so the finite check sees the
    // positions in between as well as the arrival.
    OffsetFixture f(0.5f, false, true);
    f.rig->transform().setPosition(c.camera);
    f.player->transform().setPosition(c.player);
    const glm::vec3 wanted = c.player + glm::vec3(0, 3, -6);
    for (int i = 0; i < 40; ++i) {
        f.t.step();
        const glm::vec3 p = f.at();
        // The loop ends at the first bad frame, as a NaN position would spoil the frames after it.
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "frame " << i;
    }
    EXPECT_LT(glm::length(f.at() - wanted), 1e-3f);
}

// With the offset (0, 3, -6) the goals are (2, 3, 2), then exactly (0, 0, 0), then (0, 3, 2),
// which is opposite to the camera at (0, -3, -2). These are the inputs for which a slerp has no
// direction or no unique plane.
INSTANTIATE_TEST_SUITE_P(Positions, MyCameraScriptDegenerate,
                         ::testing::Values(DegenerateCase{"cameraAtTheOrigin", {0, 0, 0}, {2, 0, 8}},
                                           DegenerateCase{"wantedAtTheOrigin", {1, 1, 1}, {0, -3, 6}},
                                           DegenerateCase{"oppositeSides", {0, -3, -2}, {0, 0, 8}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FlyFixture : RigFixture {
    std::shared_ptr<PhysicsModule> physics = std::make_shared<PhysicsModule>(t.log);
    GameObject* body = nullptr;
    GameObject* eye = nullptr;
    FlyFixture() {
        addPhysics(t, physics);
        t.start("s", [&](Engine& e) {
            body = &e.createObject("Flyer");
            body->transform().setPosition({0, 2, 0});
            // A kinematic body is not moved by gravity or contacts, so the distance measured is
            // the rig's own doing.
            body->addComponent<Rigidbody>().setKinematic(true);
            body->addComponent<BoxCollider>();
            // The camera sits on a child so that turning and tilting stay apart: the body takes
            // the yaw and this child the pitch.
            eye = &body->createChild("Eye");
            auto& rig = body->addComponent<CameraScript>();
            rig.m_Camera = &eye->addComponent<SceneCamera>();
        });
    }
    glm::vec3 at() const { return body->transform().position(); }
    /// One frame per fixed step, so each frame's move lands at the next step.
    void frames(int n) { t.step(n, 0.02); }
};

struct FlyCase {
    const char* name;
    std::vector<const char*> keys;
    glm::vec3 direction;  // of travel, unit or zero
};

class CameraScriptMove : public ::testing::TestWithParam<FlyCase> {};

TEST_P(CameraScriptMove, MovesAtSpeedAlongTheHeldAxesAndNoFasterOnADiagonal) {
    const FlyCase& c = GetParam();
    FlyFixture f;
    // The keys are pressed and not released, so they stay held through the measured frames.
    for (const char* k : c.keys) f.key(k, true);
    // These frames keep the start of the movement out of the measurement, which begins at the
    // position reached here.
    f.frames(5);
    const glm::vec3 from = f.at();
    f.frames(10);  // 0.2 s at 5 m/s
    // Ten frames of 0.02 s at 5 m/s are 1 metre, so the unit direction is also the expected
    // travel.
    EXPECT_LT(glm::length(f.at() - from - c.direction * 1.0f), 1e-4f);
}

// Each axis gets about 0.707 of the speed on a diagonal. Without that, two held keys would cover
// about 1.41 metres instead of 1.
const float kDiagonal = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(Keys, CameraScriptMove,
                         ::testing::Values(FlyCase{"none", {}, {0, 0, 0}}, FlyCase{"right", {"right"}, {1, 0, 0}},
                                           FlyCase{"back", {"s"}, {0, 0, -1}},
                                           FlyCase{"diagonal", {"right", "up"}, {kDiagonal, 0, kDiagonal}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraScript, TheMouseTurnsTheBodyAndTiltsTheCamera) {
    FlyFixture f;
    f.frames(1);
    f.drag(0, {900, 500}, {20, -10});  // right and up: "Mouse X" 2, "Mouse Y" 1
    f.frames(1);
    // The look turns 3 degrees per unit, so 2 units of "Mouse X" give 6 degrees of yaw.
    EXPECT_NEAR(f.body->transform().eulerAngles().y, 6.0f, 1e-3f);
    // The angle may be read back as 357, which wrap180 turns into -3; a negative pitch looks up.
    EXPECT_NEAR(wrap180(f.eye->transform().localEulerAngles().x), -3.0f, 1e-3f);  // looking up
}

struct CursorCase {
    const char* name;
    std::vector<const char*> events;  // "escape" (a key release) or "click" (a press and release)
    bool locked;
};

class CameraScriptCursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CameraScriptCursor, EscapeFreesTheCursorUntilTheNextRelease) {
    const CursorCase& c = GetParam();
    FlyFixture f;
    f.frames(1);
    // Copying each name into a std::string makes the comparison below compare the text and not the
    // pointers.
    for (const std::string e : c.events) {
        if (e == "escape") {
            f.key("escape", true);
            f.key("escape", false);
            f.frames(1);
        } else {
            // The press and the release get a frame each, so the release is seen as an event of
            // its own; that is what locks the cursor again.
            f.press(0, {900, 500});
            f.frames(1);
            f.release(0, {900, 500});
            f.frames(1);
        }
    }
    EXPECT_EQ(Input::state().cursorLocked, c.locked);
    EXPECT_EQ(Input::state().cursorVisible, !c.locked);
}

// The last two rows hold the same events in opposite order: the later event decides whether the
// cursor ends up locked.
INSTANTIATE_TEST_SUITE_P(Events, CameraScriptCursor,
                         ::testing::Values(CursorCase{"atStart", {}, true}, CursorCase{"escape", {"escape"}, false},
                                           CursorCase{"escapeThenClick", {"escape", "click"}, true},
                                           CursorCase{"clickThenEscape", {"click", "escape"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::testing
