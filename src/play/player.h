#pragma once
// The rules of a parking level, on the player's car: obstacle contacts counted against the
// mode's limit with a 0.5 s cool-down, the counter text, failure at the limit, and the finish
// with its celebration figure. Each counted bump is felt and heard (vibration, a crash as loud as
// the bump was hard, the counter flashing red, the camera jolting), and a car that has somehow
// left the level is put back at its start.

#include "platform/core/behaviour.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object_template.h"
#include "platform/physics/physics_components.h"
#include "platform/ui/ui_elements.h"
#include "platform/vehicle/vehicle.h"

class player : public platform::Behaviour {
public:
    platform::ObjectTemplate playerObj;               ///< the celebration figure
    platform::Handle<platform::GameObject> playerSpawnPoint;
    platform::Handle<platform::GameObject> myConfetti;
    int noofcollisions = 0;
    bool openforcollision = true;
    int triggercount = 0;
    platform::Handle<platform::GameObject> soundObj;
    platform::Handle<platform::TextView> collisiontxt;

    /// Re-opens counting (scheduled 0.5 s after a counted contact).
    void collision() { openforcollision = true; }
    /// The celebration: a dancing figure, then the completion.
    void playerDance();

protected:
    void onStart() override;
    void onFixedTick() override;
    void onTick() override;
    void onContactEnter(platform::GameObject& other) override;
    void onTriggerEnter(platform::GameObject& other) override;

private:
    void writeCounter();
    void freeze();
    platform::AudioSource* sound(size_t child);
    void playSound(size_t child);
    void feelBump();
    void pulseCounter(float dt);
    bool offTheLevel() const;
    platform::Rigidbody* body();

    platform::VehiclePose start_;  // the car's reference point and heading where the level put it
    bool haveStart_ = false;
    platform::Handle<platform::GameObject> ground_;
    platform::Handle<platform::Rigidbody> body_;  // the car's body, read every step and every frame
    float speedKmh_ = 0.0f;  // the car's speed before the last physics step: the bump's speed
    glm::vec4 counterColour_{1.0f};
    float pulseLeft_ = 0.0f;  // seconds of the counter's red flash still to run
};
