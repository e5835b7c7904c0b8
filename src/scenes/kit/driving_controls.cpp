#include "scenes/kit/driving_controls.h"

#include "scenes/kit/kit.h"

namespace scenes {

using namespace platform;

DrivingControls buildDrivingControls(GameObject& ui) {
    auto& controls = ui.addComponent<MobileControls>();
    // Arrows and pedals are the play icon turned: left and right steer, up is the gas, down the
    // brake (and reverse).
    auto arrow = [](GameObject& group, const char* name, kit::Style style, glm::vec2 anchor, glm::vec2 offset,
                    float turn) {
        Button* b = &kit::iconButton(group, name, kit::Icon::Play, style, {anchor, {190, 190}, offset});
        b->gameObject().findChild("Icon")->getComponent<PictureView>()->rotationDegrees = turn;
        return b;
    };
    GameObject& buttons = ui.createChild("Buttons");
    buttons.addComponent<RectTransform>().stretch();
    controls.left = arrow(buttons, "Left", kit::Style::Ghost, {0, 1}, {50, -50}, 180);
    controls.right = arrow(buttons, "Right", kit::Style::Ghost, {0, 1}, {280, -50}, 0);
    controls.buttonsGroup = &buttons;

    GameObject& wheelGroup = ui.createChild("WheelGroup");
    wheelGroup.addComponent<RectTransform>().stretch();
    GameObject& wheel = wheelGroup.createChild("SteeringWheel");
    wheel.addComponent<RectTransform>().place({0, 1}, {340, 340}, {60, -40});
    auto& pic = wheel.addComponent<PictureView>();
    pic.setPicture(kit::icon(kit::Icon::Wheel, 256));
    pic.colour = {1, 1, 1, 0.9f};
    auto& steer = wheel.addComponent<SteeringWheel>();
    steer.picture = &pic;
    controls.wheel = &steer;
    controls.wheelGroup = &wheelGroup;

    // The pedals serve both kinds, so they live outside the two switched groups.
    GameObject& pedals = ui.createChild("Pedals");
    pedals.addComponent<RectTransform>().stretch();
    controls.brake = arrow(pedals, "Brake", kit::Style::Danger, {1, 1}, {-280, -50}, 90);
    controls.gas = arrow(pedals, "Gas", kit::Style::Primary, {1, 1}, {-50, -50}, -90);

    GameObject& dash = kit::panel(ui, "Dashboard", {{0.5f, 1}, {300, 120}, {0, -30}});
    dash.getComponent<ImageView>()->raycastTarget = false;
    auto& d = dash.addComponent<Dashboard>();
    d.speedText = &kit::label(dash, "Speed", "0", {{0.35f, 0.5f}, {160, 100}}, kit::size::heading);
    d.gearText = &kit::label(dash, "Gear", "N", {{0.8f, 0.5f}, {80, 100}}, kit::size::heading, kit::colour::accent);
    return {&controls, &dash};
}

}  // namespace scenes
