// The touch orbit camera: which target it takes after 0.3 s, the sideways swing of a held
// pointer scaled by `speed`, and the drag turn of canDrag with the pitch clamp and drags that
// land on the UI.

#include <gtest/gtest.h>

#include "cameras/CameraMove.h"
#include "rig_fixture.h"

namespace platform::testing {
namespace {

struct MoveFixture : RigFixture {
    GameObject* car = nullptr;
    GameObject* showroom = nullptr;
    CameraMove* rig = nullptr;

    explicit MoveFixture(bool isGarage = false, bool canDrag = false) {
        t.start("s", [&, isGarage, canDrag](Engine& e) {
            showroom = &e.createObject("Showroom");
            showroom->transform().setPosition({20, 0, 0});
            rig = &camera(e, {0, 4, -10}).addComponent<CameraMove>();
            rig->isGarage = isGarage;
            rig->canDrag = canDrag;
            if (isGarage) rig->target = showroom;
            // A panel over the top left quarter of the screen.
            panel(e, {0, 0}, {960, 540});
            // The level run places the car after the scene has started.
            t.probe("Level").atStart = [&](Probe&) {
                car = &t.engine.createObject("Car");
                car->setTag("Player");
                car->transform().setPosition({0, 0, 0});
            };
        });
    }
    glm::vec3 at() const { return rig->transform().position(); }
};

struct TargetCase {
    const char* name;
    bool isGarage;
    bool showroomBefore, showroomAfter;  // the target before and after 0.3 s: the showroom, else the car or none
};

class CameraMoveTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(CameraMoveTarget, TheGarageKeepsItsTargetAndElsewhereTheCarIsTakenAfterAThirdOfASecond) {
    const TargetCase& c = GetParam();
    MoveFixture f(c.isGarage);
    f.t.simulate(0.25);
    EXPECT_EQ(f.rig->target.get(), c.showroomBefore ? f.showroom : nullptr);
    f.t.simulate(0.1);
    EXPECT_EQ(f.rig->target.get(), c.showroomAfter ? f.showroom : f.car);
    EXPECT_TRUE(faces(f.rig->gameObject(), f.rig->target->transform().position()));
}

INSTANTIATE_TEST_SUITE_P(Scenes, CameraMoveTarget,
                         ::testing::Values(TargetCase{"garage", true, true, true}, TargetCase{"level", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SwingCase {
    float speed;
    float dragPixels;  // sideways, in one frame; "Mouse X" is a tenth of it
    float degrees;
};

class CameraMoveSwing : public ::testing::TestWithParam<SwingCase> {};

TEST_P(CameraMoveSwing, AHeldSidewaysDragSwingsRoundTheTargetBySpeedTimesMouseX) {
    const SwingCase& c = GetParam();
    MoveFixture f;
    f.rig->speed = c.speed;
    f.t.simulate(0.35);
    const glm::vec3 before = f.at();
    f.drag(0, {1500, 800}, {c.dragPixels, 0});  // the mouse, away from the panel
    EXPECT_NEAR(wrap180(yawAround({0, 0, 0}, f.at()) - yawAround({0, 0, 0}, before)), c.degrees, 1e-3f);
    EXPECT_NEAR(glm::length(f.at()), glm::length(before), 1e-4f);
    EXPECT_NEAR(f.at().y, before.y, 1e-4f);
    EXPECT_TRUE(faces(f.rig->gameObject(), {0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Speeds, CameraMoveSwing,
                         ::testing::Values(SwingCase{0, 30, 0}, SwingCase{2, 30, 6}, SwingCase{2, -50, -10},
                                           SwingCase{0.5f, 100, 5}));

struct TurnCase {
    const char* name;
    glm::vec2 from, by;  // screen pixels, y down
    bool secondFinger;   // a second finger held still: the turn then follows "Mouse X" and "Mouse Y"
    float yaw, pitch;    // the camera's rotation afterwards
};

class CameraMoveTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(CameraMoveTurn, DragsOffTheUiTurnTheCameraWithThePitchClamped) {
    const TurnCase& c = GetParam();
    MoveFixture f(false, true);
    f.rig->transform().setRotation(glm::quat(1, 0, 0, 0));
    f.t.simulate(0.35);
    if (c.secondFinger) f.press(7, {1800, 1000});
    f.press(0, c.from);
    f.t.step();
    f.move(0, c.from + c.by);
    f.t.step();
    const glm::vec3 e = f.rig->transform().eulerAngles();
    EXPECT_NEAR(e.y, c.yaw, 1e-2f);
    EXPECT_NEAR(e.x, c.pitch, 1e-2f);
    EXPECT_EQ(f.at(), glm::vec3(0, 4, -10));  // the late tick never moves the camera
}

// The yaw starts at -15 (345) and the pitch at the camera's 0, clamped to 10. One pixel is
// 175 x 0.02 = 3.5 degrees of yaw and 75 x 0.02 = 1.5 of pitch; "Mouse X" is a tenth of a pixel.
INSTANTIATE_TEST_SUITE_P(
    Drags, CameraMoveTurn,
    ::testing::Values(TurnCase{"open", {1500, 800}, {4, 20}, false, 359, 40},
                      TurnCase{"fromTheUi", {400, 300}, {4, 20}, false, 345, 10},
                      TurnCase{"ontoTheUi", {1000, 300}, {-100, 0}, false, 345, 10},
                      TurnCase{"offTheUi", {900, 300}, {100, 0}, false, 345 + 350 - 360, 10},
                      TurnCase{"farDown", {1500, 500}, {0, 300}, false, 345, 80},
                      TurnCase{"twoFingers", {1500, 500}, {40, 20}, true, 345 + 14, 10 + 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::testing
