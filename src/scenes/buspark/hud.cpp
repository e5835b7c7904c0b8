// The in-level HUD: pause at the top left with the contact counter beside it, the level chip at
// the top centre, the camera view and the control-kind toggle at the top right. The counter, the
// chip and the toggle move down out from under an ad banner at the top.

#include <cctype>

#include "cameras/SmoothFollow.h"
#include "platform/store/key_value_store.h"
#include "progress/keys.h"
#include "scenes/buspark/panels.h"
#include "scenes/kit/keep_clear.h"

namespace scenes::buspark {

using namespace platform;
using glm::vec4;

namespace {

constexpr vec4 kChipFill{0.05f, 0.07f, 0.14f, 0.62f};

GameObject& chip(GameObject& parent, const std::string& name, const At& at) {
    GameObject& o = parent.createChild(name);
    o.addComponent<RectTransform>().place(at.anchor, at.size, at.offset);
    auto& bg = o.addComponent<ImageView>();
    bg.colour = kChipFill;
    bg.cornerRadius = at.size.y / 2;
    bg.borderWidth = 3;
    bg.borderColour = {1, 1, 1, 0.22f};
    bg.raycastTarget = false;
    return o;
}

/// "CITY · LEVEL 7" from the hand-over keys the menu stored; empty before a level is chosen.
std::string levelCaption(Engine& e) {
    auto* store = e.service<KeyValueStore>();
    if (!store || !store->hasKey(progress::kLevelNo)) return "";
    std::string mode = store->getString(progress::kModeName);
    for (char& c : mode) c = char(std::toupper(static_cast<unsigned char>(c)));
    return (mode.empty() ? "" : mode + "  -  ") + "LEVEL " + std::to_string(store->getInt(progress::kLevelNo));
}

/// One of the two control-kind indicators, a dark disc with the kind's picture: tapping it
/// switches the car to the other kind and the indicator with it.
Button& kindToggle(GameObject& group, const std::string& name, kit::Icon icon) {
    Button& b = kit::iconButton(group, name, icon, kit::Style::Ghost, {{1, 0}, {120, 120}, {-20, 0}});
    auto* disc = b.gameObject().getComponent<ImageView>();
    disc->colour = kChipFill;
    disc->colourBottom = kChipFill;
    return b;
}

/// The touch-screen kind's picture: a pair of steering arrows.
void arrowsPicture(Button& b) {
    GameObject& o = b.gameObject();
    o.findChild("Icon")->setActive(false);
    for (float side : {-1.0f, 1.0f}) {
        GameObject& a = kit::iconImage(o, "Arrow", kit::Icon::Play, {{0.5f, 0.5f}, {46, 46}, {side * 22.0f, 0}});
        a.getComponent<PictureView>()->rotationDegrees = side < 0 ? 180.0f : 0.0f;
    }
}

}  // namespace

void buildHud(GameObject& hud, GameManager& gm, SmoothFollow* camera) {
    Button& pause = kit::iconButton(hud, "PauseButton", kit::Icon::Pause, kit::Style::Info, {{0, 0}, {120, 120}, {40, 36}});
    kit::wire(pause, gm, &GameManager::activePanel, std::string("pausePanel"));

    // The contact counter: a warning disc and "contacts/limit", written by the player's car.
    GameObject& counter = chip(hud, "ContactCounter", {{0, 0}, {250, 96}, {184, 48}});
    GameObject& disc = counter.createChild("Warning");
    disc.addComponent<RectTransform>().place({0, 0.5f}, {76, 76}, {10, 0});
    auto& d = disc.addComponent<ImageView>();
    d.colour = kit::colour::danger;
    d.colourBottom = kit::colour::dangerDark;
    d.cornerRadius = 38;
    d.raycastTarget = false;
    kit::label(disc, "Mark", "!", {{0.5f, 0.5f}, {76, 76}, {0, -2}}, kit::size::heading);
    TextView& count = kit::label(counter, "Count", "0/0" + std::to_string(gm.collisions), {{1, 0.5f}, {150, 96}, {-24, -2}},
                                 kit::size::heading);
    count.align = HAlign::Right;
    gm.collisiontext = &count;
    counter.addComponent<KeepClearOfOverlay>();

    const std::string caption = levelCaption(hud.engine());
    if (!caption.empty()) {
        // Sized to its caption with a rounded end's worth of room either side.
        constexpr float kFont = kit::size::small + 4, kBoldAdvance = 0.62f, kPad = 44.0f;
        const float textWidth = float(caption.size()) * kFont * kBoldAdvance;
        GameObject& level = chip(hud, "LevelChip", {{0.5f, 0}, {textWidth + 2 * kPad, 76}, {0, 44}});
        kit::label(level, "Text", caption, {{0.5f, 0.5f}, {textWidth + kPad, 76}, {0, -2}}, kFont);
        level.addComponent<KeepClearOfOverlay>();
    }

    Button& view = kit::iconButton(hud, "CameraButton", kit::Icon::Camera, kit::Style::Info, {{1, 0}, {120, 120}, {-40, 36}});
    if (camera) {
        kit::wire(view, *camera, &SmoothFollow::ChangeCamera);
    } else {
        view.addListener([] {
            if (SmoothFollow* follow = SmoothFollow::_Instance.get()) follow->ChangeCamera();
        });
    }

    // The control-kind toggle with its caption, moved as one out from under a wide banner.
    GameObject& controls = hud.createChild("Controls");
    controls.addComponent<RectTransform>().place({1, 0}, {160, 160}, {-166, 36});
    controls.addComponent<KeepClearOfOverlay>();
    Button& touch = kindToggle(controls, "touchimg", kit::Icon::Play);
    arrowsPicture(touch);
    Button& wheel = kindToggle(controls, "steeringimg", kit::Icon::Wheel);
    gm.touchimg = &touch.gameObject();
    gm.steeringimg = &wheel.gameObject();
    Handle<GameObject> touchObj = &touch.gameObject(), wheelObj = &wheel.gameObject();
    auto swap = [touchObj, wheelObj](bool toWheel) {
        if (GameObject* t = touchObj.get()) t->setActive(!toWheel);
        if (GameObject* w = wheelObj.get()) w->setActive(toWheel);
    };
    kit::wire(touch, gm, &GameManager::setController, 1);
    touch.addListener([swap] { swap(true); });
    kit::wire(wheel, gm, &GameManager::setController, 0);
    wheel.addListener([swap] { swap(false); });
    // Until the controller's start picks the one that matches the setting.
    wheel.gameObject().setActive(false);
    kit::label(controls, "ControlsCaption", "CONTROLS", {{1, 0}, {160, 36}, {0, 124}}, kit::size::small - 6);
}

}  // namespace scenes::buspark
