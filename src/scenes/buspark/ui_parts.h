#pragma once
// The play scene's own UI pieces on top of the kit: the spinner decoration and the control that
// hides itself when the control it leads to is off.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "scenes/kit/kit.h"

namespace scenes::buspark {

using platform::GameObject;
using kit::At;

/// Turns a spinner: the brightest dot steps round the ring in real time, so it keeps turning
/// while the game is paused.
class SpinnerTurn : public platform::Behaviour {
public:
    std::vector<platform::Handle<platform::ImageView>> dots;
    glm::vec4 tint{1.0f};

protected:
    void onTick() override;

private:
    double elapsed_ = 0.0;
};

/// A ring of dots fading round the circle, the look of a busy indicator; `diameter` in canvas units.
GameObject& spinner(GameObject& parent, const std::string& name, const At& at, glm::vec4 tint = kit::colour::paper);

/// Keeps a control out of sight where the control it leads to is switched off: when it first
/// shows, it hides itself if the object `source` names is missing or off (the skip-level entry of
/// the fail panel on the last level, where the skip offer has no button).
class ShownWith : public platform::Behaviour {
public:
    std::function<GameObject*()> source;

protected:
    void onStart() override;
};

/// Lights a row of kit stars (kit::stars) with the stars the finished run earned
/// (GameManager::stars) each time the row shows.
class EarnedStars : public platform::Behaviour {
protected:
    void onEnable() override;
};

}  // namespace scenes::buspark
