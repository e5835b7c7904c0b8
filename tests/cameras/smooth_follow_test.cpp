// The follow camera: finds the car at the end of the first frame, keeps the exact horizontal
// distance, eases heading along the shorter arc and height with their rates, snaps at large
// frame times, honours the offset, and switches presets.

#include <gtest/gtest.h>

#include "cameras/SmoothFollow.h"
#include "cameras/register_cameras.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/register_vehicle.h"
#include "support/test_engine.h"

namespace platform::testing {
namespace {

// Runs the follow camera inside a real engine and judges it only by where objects end up after
// frames of chosen length. The scene callback creates the camera, while the car appears when the
// "Level" object's start hook runs, so a test runs one frame before it touches the car. After that
// a test moves or turns the car, runs a frame, and compares the camera's transform, target or
// preset values with numbers worked out by hand.
struct FollowFixture {
    Journal journal;
    Log log{false};
    // Declared after the log it is constructed with, so the log is built first and destroyed last.
    Engine engine;
    GameObject* car = nullptr;
    SmoothFollow* camera = nullptr;

    explicit FollowFixture(double maxStep = 1.0 / 3.0) : engine(log, std::make_shared<LocalClock>(), config(maxStep)) {
        registerCameras();
        registerVehicleClasses();
        // The callback captures the fixture by reference and fills in its pointers, so a fixture
        // has to stay where it was built.
        engine.registerScene("buspark", [&](Engine& e) {
            camera = &e.createObject("Main Camera").addComponent<SmoothFollow>();
            // The level run places the car in its start hook, after the camera's start began.
            e.createObject("Level").addComponent<Probe>(journal, "Level").atStart = [&](Probe&) {
                ObjectTemplate tmpl("Car", [](GameObject& root) { root.addComponent<CarController>(); });
                car = &e.instantiate(tmpl, {0, 0, 0}, glm::quat(1, 0, 0, 0));
            };
        });
        engine.startFirstScene("buspark");
    }
    static Engine::Config config(double maxStep) {
        Engine::Config c;
        c.maxStep = maxStep;
        return c;
    }
    // Height is left out because it eases at its own rate and may lag, while the horizontal
    // distance has to hold on every frame.
    float horizontalDistance() const {
        glm::vec3 d = car->transform().position() - camera->transform().position();
        return glm::length(glm::vec2(d.x, d.z));
    }
    float cameraYaw() const { return camera->transform().eulerAngles().y; }
};

TEST(SmoothFollowCamera, FindsTheCarAtTheEndOfTheFirstFrame) {
    FollowFixture f;
    // The instance is static, so this also catches a camera left registered by an earlier test in
    // the same process.
    EXPECT_FALSE(SmoothFollow::_Instance);
    f.engine.runFrame(1.0 / 60);
    EXPECT_EQ(SmoothFollow::_Instance.get(), f.camera);
    EXPECT_EQ(f.camera->target.get(), f.car);
}

TEST(SmoothFollowCamera, KeepsTheExactDistanceWhileTheCarMovesAndTurns) {
    FollowFixture f;
    f.engine.runFrame(1.0 / 60);
    for (int i = 0; i < 240; ++i) {
        // The car weaves sideways, bobs by up to 0.06 and moves 0.1 forward a frame, so position
        // and heading change together.
        f.car->transform().setPosition({std::sin(i * 0.05f) * 8, 0.5f + 0.01f * float(i % 7), i * 0.1f});
        f.car->transform().setEulerAngles({0, float(i) * 3.0f, 0});  // through the 180 degree wrap
        f.engine.runFrame(1.0 / 60);
        ASSERT_NEAR(f.horizontalDistance(), 10.0f, 1e-3f) << "frame " << i;
    }
}

TEST(SmoothFollowCamera, HeadingEasesAlongTheShorterArc) {
    FollowFixture f;
    f.engine.runFrame(1.0 / 60);
    f.car->transform().setEulerAngles({0, 170, 0});
    f.engine.runFrame(1.0 / 3);  // a third of a second: the heading snaps to the car's
    EXPECT_NEAR(f.cameraYaw(), 170.0f, 0.05f);
    f.car->transform().setEulerAngles({0, 190, 0});  // that is -170: 20 degrees on, not 340 back
    f.engine.runFrame(0.1);  // fraction 3 x 0.1 = 0.3 of the 20 degrees
    // 170 + 0.3 x 20 = 176. Going the long way round would give 170 - 0.3 x 340 = 68, and an
    // exponential ease with the same rate would give about 175.2, outside the tolerance.
    EXPECT_NEAR(f.cameraYaw(), 176.0f, 0.05f);
}

struct SnapCase {
    double dt;
    bool headingSnaps, heightSnaps;
};

class SmoothFollowSnap : public ::testing::TestWithParam<SnapCase> {};

TEST_P(SmoothFollowSnap, LargeFrameTimesSnapHeadingThenHeight) {
    const SnapCase& c = GetParam();
    FollowFixture f(1.0);  // no cap on the frame time, to see the rule itself
    f.engine.runFrame(1.0);  // settle: both snap at 1 s
    f.car->transform().setEulerAngles({0, 60, 0});
    f.car->transform().setPosition({0, 3, 0});
    // Read after the car was raised, so it is the final height: the car's 3 plus the camera's own
    // height above it.
    float wantedHeight = f.car->transform().position().y + f.camera->height;
    f.engine.runFrame(c.dt);
    // Comparing two booleans tests both directions: at 0.1 s the heading has covered 0.3 of 60
    // degrees, about 18, and must not count as arrived.
    EXPECT_EQ(std::abs(f.cameraYaw() - 60.0f) < 0.05f, c.headingSnaps);
    EXPECT_EQ(std::abs(f.camera->transform().position().y - wantedHeight) < 1e-3f, c.heightSnaps);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, SmoothFollowSnap,
                         ::testing::Values(SnapCase{0.1, false, false}, SnapCase{1.0 / 3.0, true, false},
                                           SnapCase{0.5, true, true}));

TEST(SmoothFollowCamera, TheOffsetTurnsWithTheCar) {
    FollowFixture f;
    f.engine.runFrame(1.0 / 60);
    f.camera->offset = {0, 0, 2};
    f.car->transform().setEulerAngles({0, 90, 0});  // facing +x
    f.engine.runFrame(1.0 / 3);
    f.engine.runFrame(1.0 / 3);
    // The offset is 2 along the car's own forward axis; with the car turned to face +x that
    // becomes (2, 0, 0) in the world.
    glm::vec3 aim = f.car->transform().position() + glm::vec3(2, 0, 0);
    glm::vec3 toAim = glm::normalize(aim - f.camera->transform().position());
    // A dot product of 0.99999 allows about a quarter of a degree. An offset that failed to turn
    // with the car would put the aim roughly ten degrees off.
    EXPECT_GT(glm::dot(toAim, f.camera->transform().forward()), 0.99999f);
}

TEST(SmoothFollowCamera, PresetsAndTheToggle) {
    FollowFixture f;
    SmoothFollow& c = *f.camera;
    struct Step {
        void (SmoothFollow::*op)();
        float distance, height;
        bool toggle;
    };
    // The steps share one camera and depend on their order, since ChangeCamera picks its preset
    // from the toggle the previous step left. ChangeCameraHeights leaves the toggle true, so the
    // last ChangeCamera goes to the close preset, 6 and 2.5.
    for (const Step& s : {Step{&SmoothFollow::ChangeCamera, 10, 4, true}, Step{&SmoothFollow::ChangeCamera, 6, 2.5f, false},
                          Step{&SmoothFollow::ChangeCameraPositionTrue, 10, 10.5f, false},
                          Step{&SmoothFollow::ChangeCameraPositionFalse, 10, 4, true},
                          Step{&SmoothFollow::ChangeCameraHeights, 7, 8, true},
                          Step{&SmoothFollow::ChangeCamera, 6, 2.5f, false}}) {
        (c.*s.op)();
        EXPECT_FLOAT_EQ(c.distance, s.distance);
        EXPECT_FLOAT_EQ(c.height, s.height);
        EXPECT_EQ(c.ChangeCameraa, s.toggle);
    }
}

TEST(SmoothFollowCamera, SearchesAgainWhenTheCarIsGone) {
    FollowFixture f;
    f.engine.runFrame(1.0 / 60);
    f.engine.destroy(*f.car);
    f.engine.runFrame(1.0 / 60);
    // The target has to read as empty once its car is destroyed. From here on the fixture's car
    // pointer is stale, so the test uses only the new car.
    EXPECT_FALSE(f.camera->target);
    ObjectTemplate tmpl("Car", [](GameObject& root) { root.addComponent<CarController>(); });
    GameObject& next = f.engine.instantiate(tmpl, {5, 0, 5}, glm::quat(1, 0, 0, 0));
    f.engine.runFrame(1.0 / 60);
    EXPECT_EQ(f.camera->target.get(), &next);
}

}  // namespace
}  // namespace platform::testing
