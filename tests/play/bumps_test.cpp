// A real car on a small walled yard: a held push and a toppled cone each count once, every counted
// bump is heard, seen on the counter and felt in the camera, and a car that leaves the yard is put
// back at its start.

#include <gtest/gtest.h>

#include <cmath>

#include "cameras/SmoothFollow.h"
#include "cameras/register_cameras.h"
#include "content/vehicles/vehicle_presets.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/physics_module.h"
#include "platform/vehicle/car_controller.h"
#include "play/player.h"
#include "play/register_play.h"
#include "support/test_track.h"

namespace {

using namespace platform;

constexpr glm::vec3 kStart{0, 0, 0};

class Bumps : public ::testing::Test {
  protected:
    // The mixer outlives the engine, whose sources let go of their voices as it goes.
    Log audioLog;
    MixerSettings mixerSettings = [] {
        MixerSettings s;
        s.openDevice = false;
        return s;
    }();
    AudioMixer mixer{audioLog, mixerSettings};
    platform::testing::TestEngine t;
    std::shared_ptr<PhysicsModule> physics = std::make_shared<PhysicsModule>(t.log);
    GameObject* car = nullptr;
    GameObject* cone = nullptr;
    AudioSource* crash = nullptr;
    TextView* counter = nullptr;
    SmoothFollow* camera = nullptr;

    Bumps() {
        registerPlay();
        registerCameras();
        ClassRegistry::global().resetClassState();
        platform::testing::addPhysics(t, physics);
        t.engine.setService<AudioService>(std::make_shared<AudioService>(mixer));
    }
    ~Bumps() override { ClassRegistry::global().resetClassState(); }

    GameObject& box(Engine& e, const char* name, const char* tag, glm::vec3 at, glm::vec3 size) {
        GameObject& o = e.createObject(name);
        o.setTag(tag);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().size = size;
        return o;
    }

    // A 20 x 40 m yard with a wall 8 m behind the car, a cone 8 m ahead, the sounds and a camera.
    void build() {
        t.start("yard", [this](Engine& e) {
            box(e, "Ground", "ground", {0, -0.5f, 0}, {20, 1, 40});
            box(e, "Wall", "obstacles", {0, 0.7f, -8}, {20, 1.4f, 0.3f});
            cone = &box(e, "Cone", "obstacles", {0, 0.375f, 8}, {0.5f, 0.75f, 0.5f});
            cone->addComponent<Rigidbody>().mass = 4.0f;
            GameObject& sounds = e.createObject("Sounds");
            sounds.setTag("sounds");
            auto clip = std::make_shared<AudioClip>();
            clip->sampleRate = mixer.sampleRate();
            clip->channels = 1;
            clip->samples.assign(4800, 0.1f);
            for (const char* n : {"Music", "Fail", "Fanfare", "Cheer", "Driving", "Crash"})
                sounds.createChild(n).addComponent<AudioSource>().clip = clip;
            crash = sounds.child(5)->getComponent<AudioSource>();
            counter = &e.createObject("Counter").addComponent<TextView>();
            camera = &e.createObject("Camera").addComponent<SmoothFollow>();
            GameObject& c = e.createObject("Car");
            c.setTag("Player");
            c.transform().setPosition(kStart);
            c.addComponent<CarController>().settings = content::hatchbackSettings();
            c.addComponent<player>().collisiontxt = counter;
            car = &c;
        });
        t.step(30);  // settles on its wheels
    }
    player& rules() { return *car->getComponent<player>(); }
    void drive(float throttle, double seconds) {
        auto* controller = car->getComponent<CarController>();
        CarControl c;
        c.throttle = throttle;
        controller->setScriptedControl(c);
        t.simulate(seconds);
    }
    /// Drives frame by frame until the count reaches `count` (at most 10 s).
    void driveUntil(float throttle, int count) {
        for (int frame = 0; frame < 600 && rules().noofcollisions < count; ++frame)
            drive(throttle, 1.0 / 60.0);
    }
};

class HeldPush : public Bumps, public ::testing::WithParamInterface<float> {};

TEST_P(HeldPush, CountsOnce) {
    // Pressed against the wall for seconds, the solver nudges the car clear and back many times.
    build();
    drive(GetParam(), 8.0);
    EXPECT_LT(car->transform().position().z, -5.5f) << "never reached the wall";
    EXPECT_EQ(rules().noofcollisions, 1);
}

INSTANTIATE_TEST_SUITE_P(Throttles, HeldPush, ::testing::Values(-1.0f, -0.5f, -0.3f, -0.2f));

TEST_F(Bumps, AConeKnockedOverCountsOnce) {
    build();
    drive(0.6f, 4.0);
    drive(0.0f, 3.0);
    EXPECT_EQ(rules().noofcollisions, 1);
    EXPECT_LT(cone->transform().up().y, 0.7f) << "the cone still stands";
}

TEST_F(Bumps, ABumpIsHeardLouderWhenHarderSeenOnTheCounterAndShakesTheCamera) {
    build();
    const glm::vec4 calm = counter->colour;
    driveUntil(-0.3f, 1);  // a soft nudge into the wall
    ASSERT_EQ(rules().noofcollisions, 1);
    const float soft = crash->volume();
    EXPECT_TRUE(crash->isPlaying());
    drive(0.0f, 1.0);
    EXPECT_EQ(counter->colour, calm) << "the flash has not faded";
    // Then flat out from the wall into the cone.
    driveUntil(1.0f, 2);
    ASSERT_EQ(rules().noofcollisions, 2);
    EXPECT_GT(crash->volume(), soft + 0.2f);
    EXPECT_GT(counter->colour.r - counter->colour.g, calm.r - calm.g + 0.3f)
        << "the counter does not flash red";
    // The shake moves the camera off its steady follow path.
    t.step(2);
    const glm::vec3 shaken = camera->transform().position();
    camera->shakeEnabled = false;
    t.step(1);
    EXPECT_GT(glm::length(shaken - camera->transform().position()), 0.01f);
}

TEST_F(Bumps, AFrozenCarOnAConeLeavesItWhole) {
    build();
    // Stopped with its front wheels on the cone, as a failed run can leave it; then frozen.
    const float wheelbase = content::hatchbackSettings().wheelbase;
    cone->getComponent<Rigidbody>()->movePosition({0.7f, 0.375f, wheelbase / 2});
    t.step(20);
    car->getComponent<Rigidbody>()->setKinematic(true);
    t.step(120);
    const glm::vec3 at = cone->transform().position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
}

class OffTheYard : public Bumps, public ::testing::WithParamInterface<glm::vec3> {};

TEST_P(OffTheYard, GoesBackToItsStart) {
    build();
    t.log.clear();
    car->getComponent<Rigidbody>()->movePosition(GetParam());
    t.step(3);
    EXPECT_TRUE(t.log.contains("the car left the level"));
    EXPECT_LT(glm::length(car->transform().position() - kStart), 1.0f);
    EXPECT_NEAR(car->getComponent<Rigidbody>()->velocity().y, 0.0f, 0.5f);
}

// Beyond the side, beyond the far end, sunk below the ground.
INSTANTIATE_TEST_SUITE_P(Places, OffTheYard,
                         ::testing::Values(glm::vec3(14, 1, 0), glm::vec3(0, 1, 23), glm::vec3(0, -3, 0)));

TEST_F(Bumps, TheCameraIsNotFollowedBelowTheGround) {
    build();
    // A frozen car (the safety net leaves it alone) taken far below: the camera stays above.
    auto* body = car->getComponent<Rigidbody>();
    body->setKinematic(true);
    t.step(1);
    body->movePosition({0, -20, 0});
    t.step(180);
    EXPECT_LT(car->transform().position().y, -10.0f);
    EXPECT_GT(camera->transform().position().y, 2.0f);
}

}  // namespace
