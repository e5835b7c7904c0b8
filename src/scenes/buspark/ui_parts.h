#pragma once
// The pieces the play scene's panels share on top of the UI kit: a switchable full-screen layer,
// a modal (dimming scrim under a card), a title ribbon across a card's top edge, pill buttons
// with an icon beside their text, and star and spinner decorations.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "scenes/kit/kit.h"

namespace scenes::buspark {

using platform::GameObject;
using kit::At;

/// An empty element stretched over `parent`, to be switched on and off as one panel.
GameObject& layer(GameObject& parent, const std::string& name);

/// A modal panel: a stretched root (returned, the object a GameManager field switches) holding a
/// scrim that blocks touches to the game, and a card at `card` (its object is the root's child
/// "Card").
GameObject& modal(GameObject& parent, const std::string& name, const At& card);
/// The card of a panel built by modal().
GameObject& cardOf(GameObject& modalRoot);

/// A ribbon with `title` straddling the top edge of `card`, filled in `fill` (sRGB 0..1), as wide
/// as its title needs.
platform::TextView& ribbon(GameObject& card, const std::string& title, glm::vec4 fill);

/// A pill button with `icon` and `text` side by side, centred as one; long texts get a smaller font.
platform::Button& pill(GameObject& parent, const std::string& name, const std::string& text, kit::Icon icon,
                       kit::Style style, const At& at);

/// `count` gold stars in a row centred in `at` (the middle one raised and larger).
GameObject& stars(GameObject& parent, const std::string& name, const At& at, int count = 3);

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

/// A round, softly shadowed disc behind an icon (a badge), `diameter` = at.size.x.
GameObject& badge(GameObject& parent, const std::string& name, kit::Icon icon, glm::vec4 fill, const At& at);

}  // namespace scenes::buspark
