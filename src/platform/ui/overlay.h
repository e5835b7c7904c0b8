#pragma once
// The overlay layer: what a service shows above the game's UI (ad creatives, a consent form).
// A service hands the layer an OverlayElement; while the element shows, the layer draws it over
// the game's UI and its hit region claims touches, so a touch there never reaches the UI beneath
// (the UI module asks `claims` before it presses anything). Hidden elements cost nothing.

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/ui_elements.h"

namespace platform {

class Renderer2D;

/// One thing on the overlay. The service that owns it keeps it alive while it is added.
class OverlayElement {
public:
    virtual ~OverlayElement() = default;
    /// Whether it shows now: only shown elements draw and claim touches.
    virtual bool shown() const = 0;
    /// Screen pixels (origin top-left) that take touches while shown; a full-screen creative
    /// returns the whole screen.
    virtual UiRect hitRegion(glm::ivec2 screen) const = 0;
    /// A touch that began inside the hit region, each frame until it ends (its position in
    /// screen pixels, origin top-left).
    virtual void touch(const TouchPoint& /*touch*/) {}
    /// Draws it between the renderer's begin and end, over the game's UI.
    virtual void draw(Renderer2D& /*renderer*/, glm::ivec2 /*screen*/) {}
    /// Right after the renderer's end, while the frame's pixels are on the drawable: `covered`
    /// says whether an element drawn after this one overlaps its hit region.
    virtual void drawn(glm::ivec2 /*screen*/, bool /*covered*/) {}
};

class OverlayModule : public FrameModule {
public:
    explicit OverlayModule(InputModule& input) : input_(input) {}
    FrameLayer layer() const override { return FrameLayer::Overlay; }
    void sampleInput(Engine& engine) override;
    void render(Engine& engine) override;

    /// Shows `element` whenever it says so, above the elements added before it. Adding it again
    /// does nothing.
    void add(OverlayElement& element);
    void remove(OverlayElement& element);
    /// Whether a shown element's hit region holds `pixel` (origin top-left).
    bool claims(glm::vec2 pixel) const { return claimant(pixel) != nullptr; }
    /// The hit regions of the shown elements that leave part of the screen free (a banner
    /// strip, a medium rectangle; not a full-screen ad), screen pixels, origin top-left: what
    /// the game's own HUD can move out from under. Taken once a frame as input is sampled.
    const std::vector<UiRect>& partialRegions() const { return partial_; }
    /// Attaches the 2D renderer of a GL context (not owned; nullptr detaches).
    void setRenderer(Renderer2D* renderer) { renderer_ = renderer; }

private:
    OverlayElement* claimant(glm::vec2 pixel) const;

    InputModule& input_;
    Renderer2D* renderer_ = nullptr;
    std::vector<OverlayElement*> elements_;  // bottom to top
    std::vector<std::pair<int64_t, OverlayElement*>> held_;  // touch id -> the element it began on
    std::vector<UiRect> partial_;                             // this frame's partialRegions()
};

}  // namespace platform
