#pragma once
// Retained UI elements: components on scene objects, so a panel is an object switched on and
// off. Units are canvas units (a 1920 x 1080 reference screen, scaled to the window); positions
// have their origin at the top-left, y down. Anchors and pivot are fractions of the parent's
// rectangle, (0, 0) = top-left, (1, 1) = bottom-right.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/render/image.h"

namespace platform {

/// A rectangle in canvas units or pixels, origin top-left, y down.
struct UiRect {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 centre() const { return (min + max) * 0.5f; }
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

/// Where an element sits inside its parent element.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f};  ///< fractions of the parent rectangle
    glm::vec2 pivot{0.5f};                         ///< fraction of this rectangle
    glm::vec2 size{100.0f};                        ///< added to the anchors' span, canvas units
    glm::vec2 offset{0.0f};                        ///< pivot's offset from its anchor point, canvas units

    /// Anchored at one point of the parent (anchor = pivot), `size` big, `offset` away.
    RectTransform& place(glm::vec2 anchor, glm::vec2 sizeUnits, glm::vec2 offsetUnits = {0, 0});
    /// Stretched over the parent with `inset` units of margin on every side.
    RectTransform& stretch(float inset = 0.0f);
    /// This rectangle inside `parent` (both in canvas units).
    UiRect layout(const UiRect& parent) const;
};

/// The root of a UI tree; canvases draw in ascending `sortOrder` after the 3D scene.
class Canvas : public Component {
public:
    int sortOrder = 0;
    glm::vec2 referenceSize{1920.0f, 1080.0f};
    float matchHeight = 0.5f;  ///< 0 scales with the width, 1 with the height, between in log space
    /// Pixels per canvas unit for a screen of `screen` pixels.
    float scaleFor(glm::ivec2 screen) const;
};

/// Something drawn; `raycastTarget` elements catch touches (and block what lies under them).
class Graphic : public Component {
public:
    glm::vec4 colour{1.0f};
    bool raycastTarget = true;
};

/// A filled rectangle: colour or vertical gradient, rounded corners, border, soft shadow.
class ImageView : public Graphic {
public:
    std::optional<glm::vec4> colourBottom;  ///< set for a vertical gradient
    float cornerRadius = 0.0f;              ///< canvas units
    float borderWidth = 0.0f;
    glm::vec4 borderColour{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 shadowColour{0.0f};           ///< alpha 0: no shadow
    glm::vec2 shadowOffset{0.0f, 6.0f};
    float shadowBlur = 12.0f;
    float rotationDegrees = 0.0f;
};

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Middle, Bottom };

/// A text in the element's rectangle.
class TextView : public Graphic {
public:
    TextView() { raycastTarget = false; }
    std::string text;
    float fontSize = 40.0f;  ///< canvas units
    bool bold = false;
    HAlign align = HAlign::Centre;
    VAlign valign = VAlign::Middle;
    bool wrap = false;
    float outlineWidth = 0.0f;
    glm::vec4 outlineColour{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 shadowColour{0.0f};

    std::optional<std::string> shownText() const override { return text; }
};

/// A picture, settable at run time (downloaded pictures, icons drawn into an image).
class PictureView : public Graphic {
public:
    /// Replaces the picture; an invalid image clears it.
    void setPicture(std::shared_ptr<const Image> picture);
    const std::shared_ptr<const Image>& picture() const { return picture_; }
    /// Increases with every setPicture, so a renderer knows to upload again.
    uint64_t version() const { return version_; }
    float cornerRadius = 0.0f;
    bool preserveAspect = false;
    float rotationDegrees = 0.0f;  ///< clockwise on screen, about the centre

private:
    std::shared_ptr<const Image> picture_;
    uint64_t version_ = 0;
};

/// A tappable control: a press that ends over it clicks it.
class Button : public Component {
public:
    bool interactable = true;
    /// Tints of the object's ImageView: multiplied onto its colour.
    glm::vec4 pressedTint{0.85f, 0.85f, 0.85f, 1.0f};
    glm::vec4 disabledTint{0.6f, 0.6f, 0.6f, 0.55f};
    float pressedScale = 0.96f;  ///< drawn slightly smaller while held

    /// Listeners run, in the order added, in the frame's control-callback phase.
    void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    /// Wires the click to a registered operation of a behaviour, with a fixed argument.
    void addListener(OpCall call) { listeners_.push_back(std::move(call)); }
    void clearListeners() { listeners_.clear(); }
    /// Queues the click's listeners for the control-callback phase (what a tap does).
    void click();
    bool pressed() const { return pressed_; }

private:
    friend class UiModule;
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
};

/// A horizontal slider; dragging sets the value from the touch's position along it.
class Slider : public Component {
public:
    float minValue = 0.0f, maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    glm::vec4 trackColour{0.2f, 0.22f, 0.3f, 1.0f};
    glm::vec4 fillColour{0.25f, 0.75f, 1.0f, 1.0f};
    glm::vec4 knobColour{1.0f};

    float value() const { return value_; }
    /// Clamps (and rounds for whole numbers); listeners run only when the value changes.
    void setValue(float v);
    /// Listeners receive the new value.
    void addListener(std::function<void(float)> fn) { listeners_.push_back(std::move(fn)); }
    /// The value that a touch at horizontal fraction `t` (0..1) of the track gives.
    float valueAt(float t) const;

private:
    friend class UiModule;
    float clamp(float v) const;
    float value_ = 0.0f;
    std::vector<std::function<void(float)>> listeners_;
};

}  // namespace platform
