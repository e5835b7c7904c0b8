#pragma once
// A HUD element that keeps clear of a strip the overlay shows over it (the ad banner at the top
// of the screen): it moves down out from under the strip, or where there is no room below (the
// menu's logo above the car on show) it is switched off, and it comes back once the strip is
// gone. An element under one that moves can follow it down. So a banner never hides the contact counter or the level's name, and never shows half a
// logo. Taller overlay elements (the medium rectangle beside the pause panel) are left alone:
// moving out from under them would push the element into the play view.

#include <glm/vec2.hpp>
#include <glm/ext/vector_int2.hpp>

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/ui/ui_elements.h"

namespace scenes {

/// On an object that stays active (the element itself when it moves; its parent when it is
/// switched off). It lays out only its element, from its ancestors, and only for a few frames
/// after the strips or the screen change: a steady banner costs it a comparison a frame.
class KeepClearOfOverlay : public platform::Behaviour {
public:
    /// The element kept clear, which has a RectTransform; unset, this object.
    platform::Handle<platform::GameObject> element;
    /// Switch the element off while a strip covers it, instead of moving it down.
    bool hide = false;
    /// Also kept below this element where it would overlap it (the sibling tray under a coin
    /// counter that moved down); unset, only strips count.
    platform::Handle<platform::GameObject> below;
    /// Canvas units left between a moved element and the strip it moved out from under.
    float margin = 10.0f;
    /// Strips are overlay elements in the upper half at most this share of the screen's height.
    static constexpr float kStripShare = 0.2f;
    /// Frames it keeps placing its element after a change: enough for a column of elements,
    /// each kept below the one above, to settle.
    static constexpr int kSettleFrames = 4;

    /// Canvas units the element is moved down now (0 when nothing covers it).
    float shift() const { return shift_; }

protected:
    void onStart() override;
    void onEnable() override { settle_ = kSettleFrames; }
    void onLateTick() override;

private:
    platform::GameObject& target();
    /// This frame's strips into `strips_`; true when they or the screen differ from the last.
    bool readStrips();
    /// How far down, canvas units, the element must move to clear the strips and `below` at
    /// `own` (its place on its own, pixels, at `scale` pixels a unit); 0 when nothing covers it.
    float clearance(const platform::UiRect& own, float scale) const;
    void place();

    std::vector<platform::UiRect> strips_;  // the overlay's strips in the upper half, pixels
    glm::ivec2 screen_{0, 0};               // pixels
    int settle_ = kSettleFrames;            // frames left to place the element again
    glm::vec2 ownOffset_{0.0f};
    float shift_ = 0.0f;
    // Where a switched-off element stands, as last laid out.
    platform::UiRect hiddenRect_{};
    float hiddenScale_ = 0.0f;
};

}  // namespace scenes
