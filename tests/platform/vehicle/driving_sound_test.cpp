// The car's sound in a scene: what plays, how high and how loud, as the car idles, drives, reverses,
// brakes hard, turns at speed and pulls the handbrake; everything scaled by the player's volume and
// silent once the car is frozen or the game paused.

#include "platform/vehicle/driving_sound.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/store/key_value_store.h"
#include "platform/vehicle/car_controller.h"
#include "support/test_track.h"

namespace platform::testing {
namespace {

// Runs a real car on a flat floor with a DrivingSound and four audio sources, and checks what
// those sources do. A scripted control moves the car, DrivingSound turns its state into pitch,
// volume and play or stop on the sources, and the tests read the sources back. Each frame steps
// the engine first and then renders the same length of audio, so clips advance in step with the
// game. Controls, speed and gear carry over from one call to the next within a test, so the order
// of the drives matters.
constexpr const char* kVolumeKey = "Volume";

std::shared_ptr<const AudioClip> tone() {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = kMixRate;
    clip->channels = 1;
    // Half a second of samples, or 30 frames. The handbrake test depends on this length: the click
    // must outlast a 0.1 s pull and be over within 2 s.
    clip->samples.assign(kMixRate / 2, 0.1f);
    return clip;
}

// The mixer outlives the engine whose sources play through it, as in the app.
struct Mixer {
    // Declared before the mixer, which is constructed from it.
    Log log{false};
    // With no device opened, sound is produced when frame() calls render, so playback keeps to the
    // test's clock.
    AudioMixer mixer{log, MixerSettings{.openDevice = false}};
};

// Mixer is a base and not a member because bases are built before the members and destroyed after
// them. That is what keeps the mixer alive until the engine `t` is gone.
struct SoundScene : Mixer, ::testing::Test {
    TestEngine t;
    std::shared_ptr<PhysicsModule> physics = std::make_shared<PhysicsModule>(t.log);
    std::shared_ptr<KeyValueStore> store{KeyValueStore::inMemory()};
    CarController* car = nullptr;
    DrivingSound* sound = nullptr;
    // Non-owning pointers, like `car` and `sound`; the scene's objects hold the components, and
    // SetUp fills the pointers in while the scene is built.
    AudioSource *engine = nullptr, *beeper = nullptr, *tyres = nullptr, *handbrake = nullptr;

    // The services, the physics and the stored volume are in place before t.start builds the scene
    // that uses them.
    void SetUp() override {
        t.engine.setService<AudioService>(std::make_shared<AudioService>(mixer));
        t.engine.setService<KeyValueStore>(store);
        addPhysics(t, physics);
        // At full player volume the expected loudness is the plain gain, with no further factor.
        store->setFloat(kVolumeKey, 1.0f);
        t.start("track", [&](Engine& e) {
            addFloor(e, 400);
            ObjectTemplate tmpl("Car", [](GameObject& root) { root.addComponent<CarController>(); });
            car = e.instantiate(tmpl, {0, 0, 0}, glm::quat(1, 0, 0, 0)).getComponent<CarController>();
            GameObject& holder = e.createObject("Driving");
            sound = &holder.addComponent<DrivingSound>();
            sound->volumeKey = kVolumeKey;
            // Puts each source on a child object of its own. Sustained sounds loop until stopped,
            // while the handbrake's click plays through once and ends by itself.
            auto source = [&](const char* name, bool loops) {
                auto& s = holder.createChild(name).addComponent<AudioSource>();
                s.clip = tone();
                s.loop = loops;
                return &s;
            };
            engine = source("Engine", true);
            beeper = source("Beeper", true);
            tyres = source("Tyres", true);
            handbrake = source("Handbrake", false);
            sound->engineSound = engine;
            sound->beeperSound = beeper;
            sound->tyreSound = tyres;
            sound->handbrakeSound = handbrake;
        });
    }
    // One 60 Hz frame, and the sound it lasts (so one-shot clips end on time).
    void frame() {
        t.step();
        // Two channels, so the buffer holds two floats per audio frame, while render is given the
        // count in frames. The mixed samples are thrown away.
        std::vector<float> out(2 * kMixRate / 60);
        mixer.render(out.data(), kMixRate / 60);
    }
    void drive(float throttle, float steer, double seconds, bool handbrakeOn = false) {
        // The control stays set after the drive returns, until the next call replaces it. A
        // negative throttle is the brake pedal, which also engages reverse at a standstill.
        car->setScriptedControl(CarControl{throttle, steer, handbrakeOn});
        // Adding 0.5 rounds to the nearest frame, so 0.3 s is 18 frames even if the product falls
        // just below 18.
        for (int i = 0; i < int(seconds * 60.0 + 0.5); ++i) frame();
    }
    // Full gas, steering `steer`, until the car reaches `kmh`.
    void speedUpTo(float kmh, float steer = 0.0f) {
        car->setScriptedControl({1.0f, steer, false});
        // Gives up after 600 frames, or 10 s, without failing, so a car that cannot reach the
        // speed does not hang the test.
        for (int i = 0; i < 600 && car->speedKmh() < kmh; ++i) frame();
    }
};

TEST_F(SoundScene, TheEngineIdlesAndRevsWithThePedalAndTheSpeed) {
    drive(0, 0, 1.0);
    ASSERT_TRUE(engine->isPlaying());
    EXPECT_FALSE(beeper->isPlaying());
    EXPECT_FALSE(tyres->isPlaying());
    const float idlePitch = engine->pitch(), idleVolume = engine->volume();
    // Idling is 0.1 on the rev scale, placed linearly between the idle and the redline pitch.
    EXPECT_NEAR(idlePitch, sound->idlePitch + 0.1f * (sound->redlinePitch - sound->idlePitch), 0.01f);
    EXPECT_NEAR(idleVolume, 0.5f * sound->engineGain, 0.01f);

    drive(1, 0, 2.0);
    EXPECT_GT(car->speedKmh(), 15.0f);
    EXPECT_GT(engine->pitch(), idlePitch * 1.4f);
    // Full gas alone lifts the mix from 0.5 to 0.8, a ratio of 1.6, so 1.4 leaves some room.
    EXPECT_GT(engine->volume(), idleVolume * 1.4f);
    EXPECT_FALSE(tyres->isPlaying()) << "pulling away in a straight line is quiet";
}

TEST_F(SoundScene, ReverseGearBeepsUntilTheGasTakesItOutOfReverse) {
    drive(-1, 0, 1.5);
    ASSERT_EQ(car->gear(), 'R');
    EXPECT_TRUE(beeper->isPlaying());
    EXPECT_NEAR(beeper->volume(), sound->beeperGain, 1e-6f);
    // Letting go of the pedal does not change gear, so the beeper has to follow the gear and not
    // the pedal.
    drive(0, 0, 1.0);
    EXPECT_TRUE(beeper->isPlaying()) << "still in reverse gear";
    drive(1, 0, 1.0);
    EXPECT_NE(car->gear(), 'R');
    EXPECT_FALSE(beeper->isPlaying());
}

TEST_F(SoundScene, TheTyresAreHeardUnderHardBrakingAndFullLockAtSpeedOnly) {
    speedUpTo(30.0f);
    drive(-1, 0, 0.3);
    EXPECT_TRUE(tyres->isPlaying()) << "a full brake from 30 km/h";
    drive(-0.4f, 0, 0.8);
    // The car must still be rolling here, or the silence would come from standing still and not
    // from the light brake.
    ASSERT_GT(car->speedKmh(), 3.0f);
    EXPECT_FALSE(tyres->isPlaying()) << "a light brake";
    drive(0, 0, 2.0, true);  // at a standstill

    // Full lock is held while gathering speed, so the wheels are already turned when the coasting
    // check begins.
    speedUpTo(8.0f, 1.0f);
    drive(0, 1, 0.5);
    ASSERT_GT(car->speedKmh(), 3.0f);
    EXPECT_FALSE(tyres->isPlaying()) << "full lock at a crawl";

    drive(1, 0, 3.0);
    ASSERT_GT(car->speedKmh(), 25.0f);
    drive(0, 1, 0.3);
    EXPECT_TRUE(tyres->isPlaying()) << "full lock at " << car->speedKmh() << " km/h";
}

TEST_F(SoundScene, TheHandbrakeClicksOnceAsItIsPulledAndDragsTheTyresAtSpeed) {
    speedUpTo(20.0f);
    EXPECT_FALSE(handbrake->isPlaying());
    drive(0, 0, 0.1, true);
    EXPECT_TRUE(handbrake->isPlaying());
    EXPECT_TRUE(tyres->isPlaying());
    drive(0, 0, 2.0, true);
    EXPECT_FALSE(handbrake->isPlaying()) << "held on, the ratchet does not repeat";
    EXPECT_FALSE(tyres->isPlaying()) << "stopped";
    // The release makes the next pull a new one; the click belongs to the change from off to on.
    drive(0, 0, 0.2);
    drive(0, 0, 0.1, true);
    EXPECT_TRUE(handbrake->isPlaying()) << "pulled again";
}

TEST_F(SoundScene, EverySoundFollowsThePlayersVolume) {
    drive(-1, 0, 1.5);
    const float engineAtFull = engine->volume();
    store->setFloat(kVolumeKey, 0.5f);
    frame();
    // Wider than the beeper's tolerance because the car moves on during the extra frame and the
    // engine's loudness shifts with its speed. The beeper has a constant gain.
    EXPECT_NEAR(engine->volume(), 0.5f * engineAtFull, 0.02f);
    EXPECT_NEAR(beeper->volume(), 0.5f * sound->beeperGain, 1e-6f);
    store->setFloat(kVolumeKey, 0.0f);
    frame();
    // At zero volume the sources are stopped, not left playing inaudibly.
    EXPECT_FALSE(engine->isPlaying());
    EXPECT_FALSE(beeper->isPlaying());
    store->setFloat(kVolumeKey, 7.0f);  // out of range: full
    frame();
    EXPECT_NEAR(beeper->volume(), sound->beeperGain, 1e-6f);
}

TEST_F(SoundScene, AFrozenCarOrAPausedGameIsSilent) {
    drive(-1, 0, 1.5);
    ASSERT_TRUE(engine->isPlaying() && beeper->isPlaying());
    Time::setTimeScale(0.001);
    frame();
    EXPECT_FALSE(engine->isPlaying());
    EXPECT_FALSE(beeper->isPlaying());
    // The time scale is global, so it has to go back to 1 for the rest of this test and for later
    // ones.
    Time::setTimeScale(1.0);
    frame();
    EXPECT_TRUE(engine->isPlaying());

    // A kinematic body is the frozen car. The engine was heard again just before, so this silence
    // is not left over from the pause.
    car->gameObject().getComponent<Rigidbody>()->setKinematic(true);
    frame();
    EXPECT_FALSE(engine->isPlaying());
    EXPECT_FALSE(beeper->isPlaying());
}

}  // namespace
}  // namespace platform::testing
