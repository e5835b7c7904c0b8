#pragma once
// The pieces panels are made of, on top of the kit's basics: a switchable full-screen layer, a
// modal (dimming scrim under a card), a title ribbon across a card's top edge, pill buttons with
// an icon beside their text, a badge and a row of stars.

#include <string>

#include "scenes/kit/kit.h"

namespace kit {

/// An empty element stretched over `parent`, to be switched on and off as one panel.
GameObject& layer(GameObject& parent, const std::string& name);

/// A modal panel: a stretched root (returned, the object a controller field switches) holding a
/// scrim that blocks touches to the game, and a card at `card` (its object is the root's child
/// "Card").
GameObject& modal(GameObject& parent, const std::string& name, const At& card);

/// The card of a panel built by modal().
GameObject& cardOf(GameObject& modalRoot);

/// A ribbon with `title` straddling the top edge of `card`, filled in `fill` (sRGB 0..1), as wide
/// as its title needs.
platform::TextView& ribbon(GameObject& card, const std::string& title, glm::vec4 fill);

/// A pill button with `icon` and `text` side by side, centred as one; long texts get a smaller font.
platform::Button& pill(GameObject& parent, const std::string& name, const std::string& text, Icon icon,
                       Style style, const At& at);

/// `count` gold stars in a row centred in `at` (the middle one raised and larger).
GameObject& stars(GameObject& parent, const std::string& name, const At& at, int count = 3);
/// Shows the first `lit` (clamped to the row) stars of a `stars` row gold and the rest as dim
/// outlines of themselves.
void lightStars(GameObject& row, int lit);

/// A round, softly shadowed disc behind an icon (a badge), `diameter` = at.size.x.
GameObject& badge(GameObject& parent, const std::string& name, Icon icon, glm::vec4 fill, const At& at);

}  // namespace kit
