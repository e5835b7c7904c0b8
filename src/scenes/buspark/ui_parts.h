#pragma once
// The play scene's own UI piece on top of the kit: the control that hides itself when the control
// it leads to is off.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "scenes/kit/loading_screen.h"

namespace scenes::buspark {

using platform::GameObject;
using kit::At;
using kit::spinner;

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
