#pragma once
// The busy look every scene shares: a spinner (a ring of dots whose brightest dot steps round in
// real time, so it turns on while a game is paused) and the full-screen loading screen with the
// game's backdrop and logo and a tip, shown while a scene change or a timed panel change is pending.

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "scenes/kit/kit.h"

namespace kit {

/// Turns a spinner built by spinner().
class SpinnerTurn : public platform::Behaviour {
public:
    std::vector<platform::Handle<platform::ImageView>> dots;
    glm::vec4 tint{1.0f};

protected:
    void onTick() override;

private:
    double elapsed_ = 0.0;
};

/// A ring of dots fading round the circle, `at.size.x` across (canvas units).
GameObject& spinner(GameObject& parent, const std::string& name, const At& at, glm::vec4 tint = colour::paper);

/// A full-screen loading screen named `name` in `canvas`, with `tip` under the spinner; switched off.
GameObject& loadingScreen(GameObject& canvas, const std::string& name, const std::string& tip);

}  // namespace kit
