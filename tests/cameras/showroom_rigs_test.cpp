// The showroom camera circling the car with its drag swing and zoom, and the turntable.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "cameras/MainMenu.h"
#include "cameras/carRotatio.h"
#include "cameras/register_cameras.h"
#include "platform/input/input.h"
#include "platform/render/scene_render.h"
#include "support/test_engine.h"

using namespace platform;

namespace {

// Builds a small main menu with a car and a camera that circles it, then measures how the camera
// moves frame by frame. Pointer events are queued and the following step plays them, so the tests
// press or move first and then step. Yaw is measured round the car's fixed position, and its
// change per frame is compared with the idle rate and the drag limit. The turntable test needs
// neither camera nor input and builds a bare engine of its own.
struct Showroom {
    platform::testing::TestEngine t;
    std::shared_ptr<InputModule> input = std::make_shared<InputModule>();
    MainMenu* rig = nullptr;
    SceneCamera* camera = nullptr;
    GameObject* cam = nullptr;

    Showroom() {
        registerCameras();
        // The registry is global, so state kept by classes would carry over from an earlier test;
        // the destructor resets it again for the next one.
        ClassRegistry::global().resetClassState();
        t.engine.setService<InputModule>(input);
        t.engine.addModule(*input);
        input->setScreenSize({1920, 1080});
        t.start("Main Menu", [this](Engine& e) {
            GameObject& car = e.createObject("carRotatio");
            car.transform().setPosition({2, 0.3f, 1});
            cam = &e.createObject("Main Camera");
            cam->setTag("MainCamera");
            camera = &cam->addComponent<SceneCamera>();
            // Starting at 55, between the held view of 50 and the idle view of 60, makes the zoom
            // visible in both directions.
            camera->fieldOfView = 55;
            // This is 7 units behind the car and 2 above it, which gives the radius of 7 that the
            // idle test expects.
            cam->transform().setPosition({2, 2.3f, -6});
            rig = &cam->addComponent<MainMenu>();
            rig->vehicleRoot = &car;
        });
        t.step();
    }
    ~Showroom() { ClassRegistry::global().resetClassState(); }

    float yaw() const {
        const glm::vec3 d = cam->transform().position() - glm::vec3(2, 0.3f, 1);
        return glm::degrees(std::atan2(d.x, d.z));
    }
    /// The yaw the camera moves by in one frame, degrees.
    float stepYaw() {
        const float before = yaw();
        t.step();
        // The camera starts at a yaw of 180, right where atan2 jumps. A step from 179.95 to
        // -179.95 would read as -359.9; the remainder makes it 0.1.
        return std::remainder(yaw() - before, 360.0f);
    }
    bool facesCar() const {
        const glm::vec3 to = glm::normalize(glm::vec3(2, 0.3f, 1) - cam->transform().position());
        // A dot product of 0.9999 allows about 0.8 degrees off the car's position.
        return glm::dot(to, cam->transform().forward()) > 0.9999f;
    }
    void press(glm::vec2 at) { input->push({RawInput::Kind::PointerDown, 0, at, "", 0}); }
    void move(glm::vec2 at) { input->push({RawInput::Kind::PointerMove, 0, at, "", 0}); }
    void release(glm::vec2 at) { input->push({RawInput::Kind::PointerUp, 0, at, "", 0}); }
};

TEST(MainMenuCamera, IdleItCirclesTheCarSlowlyAtTheWideView) {
    Showroom s;
    s.t.step(120);
    EXPECT_NEAR(std::abs(s.stepYaw()), 0.1f, 0.005f);  // 0.02 x the speed of 5, each frame
    EXPECT_TRUE(s.facesCar());
    EXPECT_GT(s.camera->fieldOfView, 58.0f);
    EXPECT_LE(s.camera->fieldOfView, 60.0f);
    const float radius = glm::length(glm::vec2(s.cam->transform().position().x - 2, s.cam->transform().position().z - 1));
    EXPECT_NEAR(radius, 7.0f, 1e-3f);  // circling, not drifting
}

TEST(MainMenuCamera, AFingerHeldStillStopsTheCirclingAndZoomsInUntilReleased) {
    Showroom s;
    s.t.step(60);
    s.press({900, 500});
    s.t.step(120);
    // The swing dies down rather than stopping dead, so the bound is a twentieth of the idle 0.1
    // degrees.
    EXPECT_LT(std::abs(s.stepYaw()), 0.005f);
    EXPECT_LT(s.camera->fieldOfView, 52.0f);
    EXPECT_GE(s.camera->fieldOfView, 50.0f);
    s.release({900, 500});
    s.t.step(120);
    EXPECT_NEAR(std::abs(s.stepYaw()), 0.1f, 0.005f);
    EXPECT_GT(s.camera->fieldOfView, 57.0f);
    EXPECT_TRUE(s.facesCar());
}

TEST(MainMenuCamera, AFastDragSwingsNoMoreThanTwiceTheSpeedAFrameInItsDirection) {
    for (float dir : {1.0f, -1.0f}) {
        SCOPED_TRACE(dir);
        Showroom s;
        glm::vec2 at{960, 500};
        s.press(at);
        s.t.step();
        float biggest = 0.0f, sum = 0.0f;
        for (int i = 0; i < 90; ++i) {
            at.x += dir * 900.0f;  // far past the clamp of 2 units of "Mouse X"
            s.move(at);
            const float step = s.stepYaw();
            biggest = std::max(biggest, std::abs(step));
            sum += step;
        }
        // With the speed of 5 the limit is 10 degrees a frame. The check for more than 9.5 shows
        // that the drag really gets up to the limit, so this bound is not met by a camera that
        // barely moves.
        EXPECT_LE(biggest, 2.0f * s.rig->cameraRotateSpeed + 1e-3f);
        EXPECT_GT(biggest, 9.5f);
        // A drag to the right swings the camera one way round, to the left the other.
        EXPECT_GT(sum * dir, 0.0f);
        EXPECT_TRUE(s.facesCar());
    }
}

TEST(Turntable, TurnsAboutItsOwnUpAxisAtItsSpeedInDegreesPerSecond) {
    for (float speed : {5.0f, -12.0f}) {
        platform::testing::TestEngine t;
        registerCameras();
        carRotatio* table = nullptr;
        t.start("Main Menu", [&](Engine& e) {
            GameObject& o = e.createObject("carRotatio");
            o.transform().setLocalEulerAngles({20, 30, 0});  // tilted: its own up is not the world's
            table = &o.addComponent<carRotatio>();
            table->speed = speed;
        });
        t.step();
        const glm::vec3 up = table->transform().up();
        const glm::vec3 before = table->transform().forward();
        t.simulate(2.0);
        const glm::vec3 after = table->transform().forward();
        // An unchanged up axis shows that the turn is about the table's own axis; turning about
        // the world's up would swing the tilted axis round.
        EXPECT_NEAR(glm::dot(table->transform().up(), up), 1.0f, 1e-5f);
        // The cross product along up gives the sine and the dot product the cosine, so the angle
        // keeps its sign. It is unique only within half a turn, which holds for the 10 and -24
        // degrees expected here.
        const float turned = glm::degrees(std::atan2(glm::dot(glm::cross(before, after), up), glm::dot(before, after)));
        EXPECT_NEAR(turned, 2.0f * speed, 0.2f);
    }
}

}  // namespace
