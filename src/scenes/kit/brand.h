#pragma once
// The game's title art, shared by every full-screen "between scenes" screen (the loading screen,
// the play scene's loading panel): the night-blue backdrop with a road across its lower part, and
// the logo (a parking sign over the game's name).

#include <string>

#include "scenes/kit/kit.h"

namespace kit {

/// A plain rounded box with a vertical gradient from `top` to `bottom`; catches no touches.
GameObject& box(GameObject& parent, const std::string& name, const At& at, vec4 top, vec4 bottom, float radius);

/// Fills `root` (a stretched element) with the backdrop: a gradient and a dashed road whose top
/// edge sits `roadFromBottom` canvas units above the bottom of the screen.
void backdrop(GameObject& root, float roadFromBottom = 250.0f);

/// The logo centred at `offset` from the centre of `parent`, about 1200 x 400 canvas units: the
/// sign ("Sign") above, the game's name ("Title") below.
void titleLogo(GameObject& parent, vec2 offset);

}  // namespace kit
