#pragma once
// "Testyard": a drivable car with the on-screen controls and dashboard, obstacles, a finish bay,
// a lift that rises when the car rolls on and a gate that swings open as the car approaches. It
// exercises physics, the car, animation and the driving UI together; its route lets the
// autopilot drive it end to end.

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace platform {
class Animator;
}

namespace scenes {

/// Plays `state` on `target` the first time an object tagged "Player" enters this trigger.
class YardTrigger : public platform::Behaviour {
public:
    platform::Handle<platform::Animator> target;
    std::string state;
    int hits = 0;
    bool fired = false;

protected:
    void onTriggerEnter(platform::GameObject& other) override;
};

/// Counts contacts with obstacles and whether the finish was reached.
class YardCar : public platform::Behaviour {
public:
    static platform::Handle<YardCar> instance;
    int contacts = 0;
    bool finished = false;
    float x = 0.0f, z = 0.0f;  ///< where the car is, metres
    float speed = 0.0f;        ///< km/h, negative backwards

protected:
    void onCreate() override { instance = this; }
    void onTick() override;
    void onContactEnter(platform::GameObject& other) override;
    void onTriggerEnter(platform::GameObject& other) override;
};

void registerTestyard(platform::Engine& engine);

}  // namespace scenes
