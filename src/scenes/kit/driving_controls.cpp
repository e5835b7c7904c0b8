#include "scenes/kit/driving_controls.h"

#include <utility>

#include "scenes/kit/accessibility.h"
#include "scenes/kit/kit.h"

namespace scenes {

using namespace platform;

namespace {

/// Steering on the left and pedals on the right, or the mirror image for a left-handed player.
struct Sides {
    bool mirrored = false;
    /// `at` laid out for a right-handed player, moved to this player's side.
    kit::At operator()(kit::At at) const {
        if (mirrored) {
            at.anchor.x = 1.0f - at.anchor.x;
            at.offset.x = -at.offset.x;
        }
        return at;
    }
};

/// The wheel on a dark disc with a light rim, so it reads on the pale floors as well as the dark.
void steeringWheel(GameObject& group, MobileControls& controls, const kit::At& at) {
    constexpr float kRim = 14.0f;
    GameObject& ring = group.createChild("WheelRing");
    ring.addComponent<RectTransform>().place(at.anchor, at.size, at.offset);
    auto& disc = ring.addComponent<ImageView>();
    disc.colour = {0.04f, 0.06f, 0.12f, 0.55f};
    disc.cornerRadius = at.size.x / 2;
    disc.borderWidth = 4;
    disc.borderColour = {1, 1, 1, 0.35f};
    disc.raycastTarget = false;
    GameObject& wheel = ring.createChild("SteeringWheel");
    wheel.addComponent<RectTransform>().place({0.5f, 0.5f}, at.size - glm::vec2(2 * kRim), {0, 0});
    auto& pic = wheel.addComponent<PictureView>();
    pic.setPicture(kit::icon(kit::Icon::Wheel, 256));
    pic.colour = {1, 1, 1, 0.95f};
    auto& steer = wheel.addComponent<SteeringWheel>();
    steer.picture = &pic;
    controls.wheel = &steer;
}

/// The speed with its unit and the P R N D strip, at the bottom centre.
GameObject& dashboard(GameObject& ui) {
    GameObject& dash = kit::panel(ui, "Dashboard", {{0.5f, 1}, {480, 120}, {0, -30}});
    dash.getComponent<ImageView>()->raycastTarget = false;
    auto& d = dash.addComponent<Dashboard>();
    TextView& speed = kit::label(dash, "Speed", "0", {{0, 0.5f}, {130, 100}, {20, -2}}, kit::size::heading);
    speed.align = HAlign::Right;
    d.speedText = &speed;
    TextView& unit = kit::label(dash, "Unit", "km/h", {{0, 0.5f}, {90, 60}, {156, 8}}, kit::size::small,
                                {1, 1, 1, 0.75f});
    unit.align = HAlign::Left;
    const char* letters[4] = {"P", "R", "N", "D"};
    for (int i = 0; i < 4; ++i)
        d.selector[i] = &kit::label(dash, letters[i], letters[i], {{1, 0.5f}, {40, 80}, {-190 + 40.0f * float(i), -2}},
                                    kit::size::body + 4);
    d.litColour = kit::colour::accent;
    return dash;
}

}  // namespace

DrivingControls buildDrivingControls(GameObject& ui) {
    const Sides side{kit::accessibility().leftHanded};
    auto& controls = ui.addComponent<MobileControls>();
    // Arrows and pedals are the play icon turned: left and right steer, up is the gas, down the
    // brake (and reverse). The arrows keep their own order whichever side they are on.
    auto arrow = [](GameObject& group, const char* name, kit::Style style, const kit::At& at, float turn) {
        Button* b = &kit::iconButton(group, name, kit::Icon::Play, style, at);
        b->gameObject().findChild("Icon")->getComponent<PictureView>()->rotationDegrees = turn;
        return b;
    };
    kit::At leftAt = side({{0, 1}, {190, 190}, {50, -50}}), rightAt = side({{0, 1}, {190, 190}, {280, -50}});
    if (side.mirrored) std::swap(leftAt, rightAt);
    GameObject& buttons = ui.createChild("Buttons");
    buttons.addComponent<RectTransform>().stretch();
    controls.left = arrow(buttons, "Left", kit::Style::Ghost, leftAt, 180);
    controls.right = arrow(buttons, "Right", kit::Style::Ghost, rightAt, 0);
    controls.buttonsGroup = &buttons;

    GameObject& wheelGroup = ui.createChild("WheelGroup");
    wheelGroup.addComponent<RectTransform>().stretch();
    steeringWheel(wheelGroup, controls, side({{0, 1}, {340, 340}, {60, -40}}));
    controls.wheelGroup = &wheelGroup;

    // The pedals serve both kinds, so they live outside the two switched groups; the gas stays
    // on the outside edge.
    GameObject& pedals = ui.createChild("Pedals");
    pedals.addComponent<RectTransform>().stretch();
    controls.brake = arrow(pedals, "Brake", kit::Style::Danger, side({{1, 1}, {190, 190}, {-280, -50}}), 90);
    controls.gas = arrow(pedals, "Gas", kit::Style::Primary, side({{1, 1}, {190, 190}, {-50, -50}}), -90);

    GameObject& dash = dashboard(ui);
    return {&controls, &dash};
}

}  // namespace scenes
