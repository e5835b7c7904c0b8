#pragma once
// The sound of the player's car, on the scene's sound holder: each frame it reads the car (the
// control it applied, its pedals, speed and gear), mixes the targets (mixDriveSound) and plays
// the four sources the scene gave it, all scaled by the player's volume:
//
//   engineSound     looping; pitch from idlePitch to redlinePitch with the revs, louder on the pedal
//   beeperSound     looping while in reverse gear
//   tyreSound       looping while the tyres work hard (hard braking, full lock at speed, handbrake)
//   handbrakeSound  one shot each time the handbrake is pulled
//
// It is silent while there is no car, while the car is frozen (its body made kinematic at the
// end of a level) and while the game is paused (time scale under a tenth).

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/physics/physics_components.h"

namespace platform {

class CarController;

class DrivingSound : public Behaviour {
  public:
    Handle<AudioSource> engineSound;     ///< the engine loop (a looping clip)
    Handle<AudioSource> beeperSound;     ///< the reversing beeper (a looping clip)
    Handle<AudioSource> tyreSound;       ///< tyre noise (a looping clip)
    Handle<AudioSource> handbrakeSound;  ///< the lever's ratchet (a one-shot clip)
    /// Playback rate of the engine loop at idle and at the redline, > 0.
    float idlePitch = 0.75f;
    float redlinePitch = 2.0f;
    /// Store key of the player's volume (a float 0..1) that scales every driving sound; read each
    /// frame; an absent key reads 0 (silent). Empty: full volume.
    std::string volumeKey;
    /// Loudness of each sound at full player volume, 0..1.
    float engineGain = 0.45f;
    float beeperGain = 0.3f;
    float tyreGain = 0.5f;
    float handbrakeGain = 0.6f;

  protected:
    void onTick() override;
    void onDisable() override;

  private:
    float playerVolume() const;
    void silence();

    Handle<CarController> car_;
    Handle<Rigidbody> body_;
    float rpm_ = 0.0f;           // smoothed revs, 0..1
    float engineVolume_ = 0.0f;  // smoothed, 0..1
    float tyres_ = 0.0f;         // smoothed, 0..1
    bool handbrakeHeld_ = false;
    bool engineOn_ = false, beeperOn_ = false, tyresOn_ = false;  // the loops playing
};

}  // namespace platform
