#pragma once
// Panels as rows: a screen's modal panels are a list of rows (name, title, colour, a badge or
// stars, a blurb, buttons with their operations), and one builder makes each the same way: a
// dimming scrim under a card with a ribbon, switched off, and bound to the controller's object
// field of the same name through the class registry.

#include <functional>
#include <string>
#include <vector>

#include "scenes/kit/panel_parts.h"

namespace kit {

/// One operation a button calls on the panels' controller: a registered member, a fixed argument.
struct Call {
    platform::OpRef op;
    platform::OpArg arg = {};
};

/// The round close button's place: a card's top-right corner.
inline constexpr At kCloseCorner{{1, 0}, {96, 96}, {28, -28}};

/// A button of a panel row.
struct PanelButton {
    std::string name = {};   ///< its object's name under the card
    std::string label = {};  ///< the text beside the icon; empty makes a round icon button
    Icon icon = Icon::Play;
    Style style = Style::Primary;
    At at = {};
    std::vector<Call> calls = {};  ///< called on the controller in this order when tapped
    /// Further wiring, after the calls (a reward kind, a listener of the scene's own).
    std::function<void(platform::Button&)> also = {};
    bool closes = false;  ///< a tap also switches the panel off
    std::string field = {};  ///< the controller's object field bound to the button; "" for none
};

/// What sits under the ribbon: nothing, a badge of the row's colour, or a row of stars.
enum class Hero { None, Badge, Stars };

/// One modal panel.
struct PanelRow {
    std::string name = {};   ///< the panel's object, and the controller's object field bound to it
    std::string title = {};  ///< the ribbon's text
    vec4 colour{colour::info};  ///< the ribbon's and the badge's fill
    At card = {};
    Hero hero = Hero::None;
    Icon badge = Icon::Star;  ///< with Hero::Badge
    At heroAt = {};
    std::string blurb = {};  ///< a wrapped paragraph under the hero; "" for none
    float blurbTop = 0.0f;
    float blurbWidth = 600.0f;
    /// The panel's own content, built into the card between the blurb and the buttons.
    std::function<void(GameObject& card)> content = {};
    std::vector<PanelButton> buttons = {};
};

/// Builds `row` into `canvas`: root (named row.name), scrim, card with ribbon, hero, blurb,
/// content and buttons, switched off, and binds it (and any button with a field) to `controller`.
/// A field or operation the controller's class has not registered is a build error of the scene.
GameObject& panelFromRow(GameObject& canvas, platform::Behaviour& controller, const PanelRow& row);
/// Builds `buttons` into `parent` (a card or a full-screen layer) and wires them to `controller`
/// as a row's buttons are.
void buttonsFromRow(GameObject& parent, platform::Behaviour& controller, const std::vector<PanelButton>& buttons);
/// Builds every row of a screen, in order (later rows draw above earlier ones).
void panelsFromRows(GameObject& canvas, platform::Behaviour& controller, const std::vector<PanelRow>& rows);

}  // namespace kit
