#pragma once
// A decorative traffic light on a 15-second cycle: red for 5 s, yellow for 3.5 s, green for
// 6.5 s. A countdown runs on game time; its value picks the lamp, and it restarts at 15 when it
// runs out. Nothing reads the light's state.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

class TrafficLightsControl1 : public platform::Behaviour {
public:
    /// The three lamp objects, switched on and off (scene data; an empty one is skipped).
    platform::Handle<platform::GameObject> red, yellow, green;
    /// Seconds left in the cycle. A start value above 15 leaves the lamps as the scene set them
    /// until the countdown drops below 15.
    float timer1 = 15.0f;

protected:
    void onTick() override;

private:
    void show(bool redOn, bool yellowOn, bool greenOn) const;
};
