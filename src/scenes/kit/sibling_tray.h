#pragma once
// The tray of the five sibling games' buttons that the menu and the play scene's result panels
// carry: a rounded card with a caption and one coloured tile per game, each wired to its
// controller's operation (AD_Zarnik ... AD_Wexley, on MenuManager and GameManager alike).

#include <array>

#include "scenes/kit/kit.h"

namespace kit {

/// The tray's operations on its controller, in the sibling games' order.
using SiblingOps = std::array<platform::OpRef, 5>;

/// Builds the tray named "SiblingGames" at `at` in `parent`; `vertical` stacks the tiles,
/// otherwise they stand in a row. Returns the tray.
GameObject& siblingTray(GameObject& parent, platform::Behaviour& controller, const SiblingOps& ops, const At& at,
                        bool vertical);

/// The same for a controller class with the five operations.
template <class T>
GameObject& siblingTray(GameObject& parent, T& controller, const At& at, bool vertical) {
    return siblingTray(parent, controller,
                       {&T::AD_Zarnik, &T::AD_Quolby, &T::AD_Ferrand, &T::AD_Tobbit, &T::AD_Wexley}, at, vertical);
}

/// The tray's size in canvas units for `vertical` or a row.
vec2 siblingTraySize(bool vertical);

}  // namespace kit
