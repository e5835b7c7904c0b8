#pragma once
// The tray of the five sibling games' buttons that the menu and the play scene's result panels
// carry: a rounded card with a caption and one coloured tile per game, each wired to its
// controller's operation (AD_Zarnik ... AD_Wexley, on MenuManager and GameManager alike).

#include <array>

#include "scenes/kit/kit.h"

namespace kit {

/// The tray's operations on its controller, in the sibling games' order.
using SiblingOps = std::array<platform::OpRef, 5>;

/// Row: the caption over large tiles with the games' names (a screen's corner). Strip: the
/// caption beside small tiles, one line high (under a panel's card).
enum class TrayLayout { Row, Strip };

/// The tray's size in canvas units.
vec2 siblingTraySize(TrayLayout layout);

/// Builds the tray named "SiblingGames" in `parent`, anchored at `anchor` (also its pivot),
/// `offset` away. Returns the tray.
GameObject& siblingTray(GameObject& parent, platform::Behaviour& controller, const SiblingOps& ops, TrayLayout layout,
                        vec2 anchor, vec2 offset);

/// The same for a controller class with the five operations.
template <class T>
GameObject& siblingTray(GameObject& parent, T& controller, TrayLayout layout, vec2 anchor, vec2 offset) {
    return siblingTray(parent, controller, {&T::AD_Zarnik, &T::AD_Quolby, &T::AD_Ferrand, &T::AD_Tobbit, &T::AD_Wexley},
                       layout, anchor, offset);
}

}  // namespace kit
