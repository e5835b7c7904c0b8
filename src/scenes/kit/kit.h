#pragma once
// The game's UI kit: one palette, one set of font sizes, and builders for the pieces every screen
// is made of (canvases, panels, labels, buttons, icon buttons, sliders), so that every screen
// looks like the same game. Units are canvas units of the 1920 x 1080 reference screen.

#include <functional>
#include <string>

#include "platform/core/class_registry.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_elements.h"
#include "scenes/kit/icons.h"

namespace kit {

using platform::GameObject;
using glm::vec2;
using glm::vec4;

/// The palette (sRGB 0..1).
namespace colour {
inline constexpr vec4 ink{0.12f, 0.14f, 0.22f, 1.0f};          ///< dark text
inline constexpr vec4 paper{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr vec4 panelTop{0.20f, 0.27f, 0.45f, 0.97f};     ///< card gradient
inline constexpr vec4 panelBottom{0.12f, 0.16f, 0.30f, 0.97f};
inline constexpr vec4 scrim{0.03f, 0.05f, 0.10f, 0.55f};        ///< dims the game behind a panel
inline constexpr vec4 primary{0.16f, 0.72f, 0.35f, 1.0f};       ///< go: next, play, resume
inline constexpr vec4 primaryDark{0.10f, 0.52f, 0.24f, 1.0f};
inline constexpr vec4 accent{1.0f, 0.70f, 0.10f, 1.0f};         ///< coins, rewards
inline constexpr vec4 accentDark{0.88f, 0.48f, 0.04f, 1.0f};
inline constexpr vec4 danger{0.92f, 0.27f, 0.25f, 1.0f};        ///< fail, close
inline constexpr vec4 dangerDark{0.70f, 0.14f, 0.14f, 1.0f};
inline constexpr vec4 info{0.20f, 0.56f, 0.96f, 1.0f};          ///< neutral actions
inline constexpr vec4 infoDark{0.11f, 0.36f, 0.78f, 1.0f};
inline constexpr vec4 shadow{0.0f, 0.0f, 0.0f, 0.35f};
}  // namespace colour

/// Font sizes.
namespace size {
inline constexpr float title = 84.0f;
inline constexpr float heading = 56.0f;
inline constexpr float body = 40.0f;
inline constexpr float small = 30.0f;
}  // namespace size

enum class Style { Primary, Accent, Danger, Info, Ghost };

/// Where an element goes in its parent: anchor (= pivot), size, offset.
struct At {
    vec2 anchor{0.5f, 0.5f};
    vec2 size{200.0f, 80.0f};
    vec2 offset{0.0f, 0.0f};
};

/// A root canvas drawn above those with a lower `sortOrder`.
GameObject& canvas(platform::Engine& engine, const std::string& name, int sortOrder = 0);
/// A full-screen dimmer: blocks touches to what lies under it.
GameObject& scrim(GameObject& parent, const std::string& name);
/// A rounded card with a soft shadow and a gradient.
GameObject& panel(GameObject& parent, const std::string& name, const At& at);
/// A text; `shadow` draws a soft drop shadow for text over the 3D scene.
platform::TextView& label(GameObject& parent, const std::string& name, const std::string& text, const At& at,
                          float fontSize = size::body, vec4 colour = colour::paper, bool bold = true);
/// A pill button with a text; `onClick` runs when tapped.
platform::Button& button(GameObject& parent, const std::string& name, const std::string& text, Style style,
                         const At& at, std::function<void()> onClick = {});
/// A round button with an icon.
platform::Button& iconButton(GameObject& parent, const std::string& name, Icon icon, Style style, const At& at,
                             std::function<void()> onClick = {});
/// A picture of an icon, tinted.
GameObject& iconImage(GameObject& parent, const std::string& name, Icon icon, const At& at, vec4 tint = colour::paper);
/// A labelled slider row.
platform::Slider& slider(GameObject& parent, const std::string& name, const At& at, float value);
/// A coin counter chip: coin icon and a number text (returned).
platform::TextView& coinChip(GameObject& parent, const std::string& name, const At& at, const std::string& amount);

/// Wires `button` to the registered operation of `target` that member function `op` names
/// (`&GameManager::goToNext`), called with the fixed `arg`. A member that is not a registered
/// operation of the target's class, or an argument it cannot take, is a build error of the scene
/// (the line that named it is in the message) and leaves the button unwired.
void wire(platform::Button& button, platform::Behaviour& target, const platform::OpRef& op, platform::OpArg arg = {});

}  // namespace kit
