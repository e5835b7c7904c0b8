#pragma once
// A turntable: turns the object it sits on about its own up axis at a steady rate of game time.

#include "platform/core/behaviour.h"

class carRotatio : public platform::Behaviour {
public:
    /// Degrees per second of game time; negative turns the other way.
    float speed = 5.0f;

protected:
    void onTick() override;
};
