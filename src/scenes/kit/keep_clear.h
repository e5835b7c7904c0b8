#pragma once
// A HUD element that moves down out from under a strip the overlay shows over it (the ad banner
// at the top of the screen) and back once the strip is gone, so a banner never hides the contact
// counter or the level's name. Taller overlay elements (the medium rectangle beside the pause
// panel) are left alone: moving out from under them would push the element into the play view.

#include <glm/vec2.hpp>

#include "platform/core/behaviour.h"

namespace scenes {

/// On the element's own object, which has a RectTransform. It works from the frame's layout, so
/// it settles the frame after the overlay changes.
class KeepClearOfOverlay : public platform::Behaviour {
public:
    /// Canvas units left between the element and the strip it moved out from under.
    float margin = 10.0f;
    /// Strips are overlay elements at most this share of the screen's height.
    static constexpr float kStripShare = 0.2f;

    /// Canvas units the element is moved down now (0 when nothing covers it).
    float shift() const { return shift_; }

protected:
    void onStart() override;
    void onLateTick() override;

private:
    glm::vec2 ownOffset_{0.0f};
    float shift_ = 0.0f;
};

}  // namespace scenes
