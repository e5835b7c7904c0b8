#pragma once
// A timed return to the menu: 3 s after its scene starts, the menu scene is loaded.

#include "platform/core/behaviour.h"

class AAA : public platform::Behaviour {
public:
    /// Loads the scene "Main Menu".
    void Up();

protected:
    /// Schedules Up() after 3 s of game time.
    void onStart() override;
};
