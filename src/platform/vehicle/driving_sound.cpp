#include "platform/vehicle/driving_sound.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/physics_components.h"
#include "platform/store/key_value_store.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/drive_sound_mix.h"

namespace platform {

namespace {

// Under this time scale the game is paused, and a paused car makes no sound.
constexpr double kPausedTimeScale = 0.1;
// Seconds the sounds take to follow the car (one-pole smoothing), so they never step audibly.
constexpr float kRevUpSeconds = 0.12f;
constexpr float kRevDownSeconds = 0.3f;
constexpr float kTyreAttackSeconds = 0.05f;
constexpr float kTyreReleaseSeconds = 0.15f;
// Quieter than this (-40 dB) a loop is stopped rather than mixed.
constexpr float kAudible = 0.01f;
// Changes smaller than these are not passed on: each one is a round trip to the mixer's lock.
constexpr float kVolumeStep = 0.005f;
constexpr float kPitchStep = 0.004f;  // about 8 cents at idle, less higher up

float follow(float value, float target, float dt, float upSeconds, float downSeconds) {
    // dt / (τ + dt): a one-pole that takes about τ to follow, and needs no exp each frame.
    const float seconds = target > value ? upSeconds : downSeconds;
    return value + (target - value) * (dt / (seconds + dt));
}

// Plays a looping source at `volume` and `pitch`, or stops it when it would be inaudible; `on`
// is whether it plays (a loop never ends by itself, so the mixer need not be asked).
void loop(const Handle<AudioSource>& source, bool& on, float volume, float pitch = 1.0f) {
    AudioSource* s = source.get();
    if (!s) return;
    if (volume <= kAudible) {
        if (on) s->stop();
        on = false;
        return;
    }
    if (std::fabs(s->volume() - volume) > kVolumeStep) s->setVolume(volume);
    if (std::fabs(s->pitch() - pitch) > kPitchStep) s->setPitch(pitch);
    if (!on) s->play();
    on = true;
}

DriveSoundInput hear(const CarController& car, const Vehicle& vehicle) {
    const CarControl& control = car.lastControl();
    const PedalOutput& pedals = vehicle.pedals();
    DriveSoundInput in;
    in.speedKmh = vehicle.speedKmh();
    in.topSpeedKmh = vehicle.settings().topSpeedKmh;
    in.reverseGear = vehicle.gear() == 'R';
    const float driving = in.reverseGear ? -control.throttle : control.throttle;
    in.drive = pedals.pedalBrakes ? 0.0f : std::max(0.0f, driving);
    in.brake =
        pedals.pedalBrakes && !pedals.holding ? pedals.brakeForce / vehicle.settings().brakeForce : 0.0f;
    in.steer = std::fabs(control.steer);
    in.handbrake = control.handbrake;
    return in;
}

}  // namespace

float DrivingSound::playerVolume() const {
    if (volumeKey.empty()) return 1.0f;
    const KeyValueStore* store = engine().service<KeyValueStore>();
    return store ? std::clamp(store->getFloat(volumeKey), 0.0f, 1.0f) : 1.0f;
}

void DrivingSound::onTick() {
    CarController* car = CarController::find(engine());
    if (car != car_.get()) {
        // A new car: its body is looked up once, not every frame.
        car_ = car;
        body_ = car ? car->gameObject().getComponent<Rigidbody>() : nullptr;
    }
    const Vehicle* vehicle = car ? car->vehicle() : nullptr;
    const Rigidbody* body = body_.get();
    if (!vehicle || (body && body->isKinematic()) || engine().timeScale() < kPausedTimeScale) {
        silence();
        return;
    }
    const DriveSoundInput in = hear(*car, *vehicle);
    const DriveSoundMix mix = mixDriveSound(in);
    const float dt = static_cast<float>(engine().deltaTime());
    rpm_ = follow(rpm_, mix.engineRpm, dt, kRevUpSeconds, kRevDownSeconds);
    engineVolume_ = follow(engineVolume_, mix.engineVolume, dt, kRevUpSeconds, kRevDownSeconds);
    tyres_ = follow(tyres_, mix.tyres, dt, kTyreAttackSeconds, kTyreReleaseSeconds);

    const float volume = playerVolume();
    loop(engineSound, engineOn_, engineGain * engineVolume_ * volume,
         idlePitch + (redlinePitch - idlePitch) * rpm_);
    loop(beeperSound, beeperOn_, mix.beeper ? beeperGain * volume : 0.0f);
    // Faster slides squeal a little higher.
    loop(tyreSound, tyresOn_, tyreGain * tyres_ * volume,
         0.9f + 0.25f * std::min(1.0f, std::fabs(in.speedKmh) / 40.0f));
    if (in.handbrake && !handbrakeHeld_) {
        if (AudioSource* s = handbrakeSound.get()) {
            s->setVolume(handbrakeGain * volume);
            s->play();
        }
    }
    handbrakeHeld_ = in.handbrake;
}

void DrivingSound::onDisable() {
    silence();
}

void DrivingSound::silence() {
    loop(engineSound, engineOn_, 0.0f);
    loop(beeperSound, beeperOn_, 0.0f);
    loop(tyreSound, tyresOn_, 0.0f);
    rpm_ = engineVolume_ = tyres_ = 0.0f;
    handbrakeHeld_ = false;
}

}  // namespace platform
