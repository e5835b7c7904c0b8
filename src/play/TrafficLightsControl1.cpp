#include "play/TrafficLightsControl1.h"

#include "platform/core/engine.h"

using namespace platform;

namespace {

constexpr float kCycle = 15.0f;       // seconds; red from here down to kYellowFrom
constexpr float kYellowFrom = 10.0f;  // seconds left when yellow takes over
constexpr float kGreenFrom = 6.5f;    // seconds left when green takes over

void setLamp(const Handle<GameObject>& lamp, bool on) {
    if (GameObject* o = lamp.get()) o->setActive(on);
}

}  // namespace

void TrafficLightsControl1::onTick() {
    timer1 -= float(Time::deltaTime());
    const float t = timer1;
    // The boundary values themselves (and anything outside the cycle) keep the lamps as they are.
    if (t > kYellowFrom && t < kCycle)
        show(true, false, false);
    else if (t > kGreenFrom && t < kYellowFrom)
        show(false, true, false);
    else if (t > 0.0f && t < kGreenFrom)
        show(false, false, true);
    if (timer1 <= 0.0f) timer1 = kCycle;
}

void TrafficLightsControl1::show(bool redOn, bool yellowOn, bool greenOn) const {
    setLamp(red, redOn);
    setLamp(yellow, yellowOn);
    setLamp(green, greenOn);
}
