// The drag-orbit follow camera: ChangeCam's two modes, the orbit's pitch limits and unbounded
// yaw, drags that must not swing it (steering-wheel turns, two fingers), no car at the start,
// the per-frame orbit smoothing, and the follow mode's exact distance and eased heading.

#include <gtest/gtest.h>

#include "cameras/cameraLerp.h"
#include "platform/vehicle/mobile_controls.h"
#include "rig_fixture.h"

namespace platform::testing {
namespace {

struct LerpFixture : RigFixture {
    GameObject* car = nullptr;
    cameraLerp* lerp = nullptr;

    explicit LerpFixture(bool withCar = true) {
        t.start("buspark", [&, withCar](Engine& e) {
            if (withCar) {
                car = &e.createObject("Car");
                car->setTag("Player");
            }
            lerp = &camera(e, {0, 5, -10}).addComponent<cameraLerp>();
            // The on-screen steering wheel, centred at (600, 600).
            GameObject& canvas = e.createObject("Controls");
            canvas.addComponent<Canvas>();
            GameObject& wheel = canvas.createChild("Wheel");
            wheel.addComponent<RectTransform>().place({0, 0}, {400, 400}, {400, 400});
            wheel.addComponent<SteeringWheel>();
            lerp->mySteer = &wheel;
        });
        t.step();
    }
    glm::vec3 at() const { return lerp->transform().position(); }
    /// Where the orbit puts the camera for pitch and yaw (the car at the origin).
    glm::vec3 orbitPosition(float pitch, float yaw) const {
        return Transform::fromEuler({pitch, yaw, 0}) * glm::vec3(0, 0, -lerp->distance);
    }
};

TEST(CameraLerp, ChangeCamJumpsToTheOrbitAtTheLowestPitchAndBack) {
    LerpFixture f;
    f.lerp->x = 30;
    f.lerp->ChangeCam();
    EXPECT_TRUE(f.lerp->canDrag);
    EXPECT_EQ(f.lerp->camCounter, 0);
    f.t.step();
    // The pitch starts at 0 and is clamped up to the lowest limit; the default smoothing is instant.
    EXPECT_LT(glm::length(f.at() - f.orbitPosition(10, 30)), 1e-3f);
    EXPECT_TRUE(faces(f.lerp->gameObject(), {0, 0, 0}));

    f.lerp->ChangeCam();
    EXPECT_FALSE(f.lerp->canDrag);
    EXPECT_EQ(f.lerp->camCounter, 1);
    f.t.step(1, 0.1);
    // Follow mode eases on from where the orbit left the camera: the heading goes 30% of the way
    // from 30 to the car's 0, and the camera stands behind that heading.
    const glm::vec2 flat{f.at().x, f.at().z};
    EXPECT_NEAR(glm::length(flat), 10.0f, 1e-3f);
    EXPECT_NEAR(yawAround({0, 0, 0}, f.at()), 30.0f * 0.7f - 180.0f, 0.05f);
}

struct DragCase {
    const char* name;
    std::vector<glm::vec2> drags;  // screen pixels, y down, one drag each
    float yaw, pitch;
};

class CameraLerpDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(CameraLerpDrag, DownRaisesThePitchWithinItsLimitsAndTheYawIsUnbounded) {
    const DragCase& c = GetParam();
    LerpFixture f;
    f.lerp->ChangeCam();
    f.t.step();
    for (glm::vec2 by : c.drags) f.drag(1, {1500, 500}, by);
    EXPECT_FLOAT_EQ(f.lerp->x, c.yaw);
    EXPECT_NEAR(elevationAbove({0, 0, 0}, f.at()), c.pitch, 1e-2f);
}

// 20 pixels of drag are 20 x 75 x 0.02 = 30 degrees of pitch; 2000 are 7000 degrees of yaw.
INSTANTIATE_TEST_SUITE_P(
    Drags, CameraLerpDrag,
    ::testing::Values(DragCase{"down", {{0, 20}}, 0, 40}, DragCase{"downThenUpPastTheFloor", {{0, 20}, {0, -40}}, 0, 10},
                      DragCase{"farDown", {{0, 100}}, 0, 80}, DragCase{"upFromTheFloor", {{0, -20}}, 0, 10},
                      DragCase{"sideways", {{2000, 0}}, 7000, 10}),
    [](const auto& info) { return std::string(info.param.name); });

struct IgnoredCase {
    const char* name;
    bool onWheel, twoFingers, swings;
};

class CameraLerpIgnores : public ::testing::TestWithParam<IgnoredCase> {};

TEST_P(CameraLerpIgnores, OnlyAOneFingerDragOffTheTurnedWheelSwingsTheOrbit) {
    const IgnoredCase& c = GetParam();
    LerpFixture f;
    f.lerp->ChangeCam();
    f.t.step();
    const glm::vec2 from = c.onWheel ? glm::vec2(600, 400) : glm::vec2(1500, 500);  // the wheel's top, or open ground
    f.press(1, from);
    if (c.twoFingers) f.press(2, {1700, 300});
    f.t.step();
    f.move(1, from + glm::vec2(200, 200));  // a quarter turn of the wheel
    f.t.step();
    EXPECT_EQ(f.lerp->x != 0.0f, c.swings);
    EXPECT_EQ(std::abs(elevationAbove({0, 0, 0}, f.at()) - 10.0f) > 1.0f, c.swings);
}

INSTANTIATE_TEST_SUITE_P(Drags, CameraLerpIgnores,
                         ::testing::Values(IgnoredCase{"oneFinger", false, false, true},
                                           IgnoredCase{"turningTheWheel", true, false, false},
                                           IgnoredCase{"twoFingers", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraLerp, WithoutAPlayerAtTheStartTheCameraNeverMoves) {
    LerpFixture f(false);
    const glm::vec3 start = f.at();
    const glm::quat facing = f.lerp->transform().rotation();
    f.t.engine.createObject("Car").setTag("Player");  // too late: the camera looked at its start only
    f.t.step();
    f.lerp->ChangeCam();
    f.drag(1, {1500, 500}, {100, 100});
    f.lerp->ChangeCam();
    f.t.step();
    EXPECT_EQ(f.at(), start);
    EXPECT_EQ(f.lerp->transform().rotation(), facing);
}

struct SmoothingCase {
    float cameraSpeed;
    float leftAfterOneFrame;  // share of the way to the orbit position still to go
};

class CameraLerpSmoothing : public ::testing::TestWithParam<SmoothingCase> {};

TEST_P(CameraLerpSmoothing, EachFrameCoversTheClampedShareOfTheWay) {
    const SmoothingCase& c = GetParam();
    LerpFixture f;
    f.lerp->cameraSpeed = c.cameraSpeed;
    const glm::vec3 wanted = f.orbitPosition(10, 0);
    const float before = glm::length(wanted - f.at());
    f.lerp->ChangeCam();
    f.t.step();
    EXPECT_NEAR(glm::length(wanted - f.at()) / before, c.leftAfterOneFrame, 1e-4f);
    f.t.step(1, 0.25);  // per frame, not per second
    EXPECT_NEAR(glm::length(wanted - f.at()) / before, c.leftAfterOneFrame * c.leftAfterOneFrame, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, CameraLerpSmoothing,
                         ::testing::Values(SmoothingCase{0.5f, 0.5f}, SmoothingCase{0.25f, 0.75f}, SmoothingCase{5.0f, 0.0f},
                                           SmoothingCase{0.0f, 1.0f}, SmoothingCase{-1.0f, 1.0f}));

TEST(CameraLerp, FollowModeKeepsTheDistanceAndEasesHeadingAlongTheShorterArc) {
    LerpFixture f;
    f.car->transform().setEulerAngles({0, 170, 0});
    f.t.step(1, 1.0 / 3);  // the heading fraction reaches 1: straight behind the car
    EXPECT_NEAR(yawAround({0, 0, 0}, f.at()), 170.0f - 180.0f, 0.05f);
    f.car->transform().setEulerAngles({0, 190, 0});  // that is -170: 20 degrees on, not 340 back
    f.car->transform().setPosition({3, 1, 4});
    f.t.step(1, 0.1);  // 0.3 of the 20 degrees
    const glm::vec3 d = f.at() - f.car->transform().position();
    EXPECT_NEAR(glm::length(glm::vec2(d.x, d.z)), 10.0f, 1e-3f);
    EXPECT_NEAR(yawAround(f.car->transform().position(), f.at()), 176.0f - 180.0f, 0.05f);
    EXPECT_TRUE(faces(f.lerp->gameObject(), f.car->transform().position()));
}

}  // namespace
}  // namespace platform::testing
