/*
 * Builds the Demo scene in one pass: camera and light, painted ground, a few meshes, then the UI.
 * One DemoController holds the tap count and the volume; the button and the slider call into it,
 * and it writes the new values to the labels through handles. The labels start with fixed texts
 * that must match the controller's initial fields, since nothing refreshes them before the first
 * input.
 */
#include "scenes/debug/demo.h"

#include <cmath>

#include "menu/ColorPicker.h"
#include "platform/core/engine.h"
#include "platform/render/mesh_markings.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/scene_render.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/mesh_child.h"

namespace scenes {

using namespace platform;

Handle<DemoController> DemoController::instance;

void DemoController::tapped() {
    ++taps;
    // The tap counts even when the label is gone; only the text update is skipped.
    if (auto* t = tapsText.get()) t->text = "Taps: " + std::to_string(taps);
}

void DemoController::volumeChanged(float value) {
    volume = value;
    // Rounds to the nearest whole percent, so 0.996 shows as 100% and not 99%; the field keeps the
    // exact value.
    if (auto* t = volumeText.get()) t->text = "Volume " + std::to_string(int(std::lround(value * 100))) + "%";
}

namespace {

/// The colour picker's picture: the hues from left to right, from full colour at the top to dark
/// at the bottom.
std::shared_ptr<const Image> hueField(int width, int height) {
    auto img = std::make_shared<Image>(Image::filled(width, height, {}));
    for (int x = 0; x < width; ++x) {
        // h runs from 0 at the left to just under 6, one unit for each sixth of the colour circle.
        // At width 240, x = 40 gives h = 1, where red and green are both 1 and blue clamps to 0:
        // yellow.
        const float h = 6.0f * float(x) / float(width);
        const glm::vec3 hue =
            glm::clamp(glm::vec3(std::abs(h - 3) - 1, 2 - std::abs(h - 2), 2 - std::abs(h - 4)), 0.0f, 1.0f);
        for (int y = 0; y < height; ++y) {
            // Brightness falls evenly from 1 in the top row to 0.2 in the bottom one. Dividing by
            // height - 1 lets the last row reach 0.2, and needs a height of at least 2.
            const glm::vec3 c = hue * (1.0f - 0.8f * float(y) / float(height - 1)) * 255.0f;
            img->setPixel(x, y, {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), 255});
        }
    }
    return img;
}

void buildDemo(Engine& e) {
    GameObject& cam = e.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<SceneCamera>().fieldOfView = 50;
    cam.transform().setPosition({-7, 6.5f, -9});
    cam.transform().lookAt({0, 0.5f, 1});
    e.createObject("Lighting").addComponent<SceneLighting>();

    auto ground = std::make_shared<MeshData>(makePlane({80, 80}));
    meshObject(e, "Ground", ground, {0.36f, 0.38f, 0.42f, 1}, {0, 0, 0}).getComponent<MeshRenderer>()->castShadows = false;
    PaintStyle paint;
    paint.lineWidth = 0.15f;
    auto bay = std::make_shared<MeshData>(makeBayOutline({3.0f, 5.5f}, true, paint));
    for (int i = -1; i <= 1; ++i)
        meshObject(e, "Bay", bay, {1, 1, 1, 1}, {float(i) * 3.2f, 0, 4}).getComponent<MeshRenderer>()->castShadows = false;
    auto arrow = std::make_shared<MeshData>(makeArrow(2.5f, 1.2f, paint));
    meshObject(e, "Arrow", arrow, {1, 0.85f, 0.2f, 1}, {0, 0, -1.5f}).getComponent<MeshRenderer>()->castShadows = false;

    auto body = std::make_shared<MeshData>(makeBevelledBox({1.8f, 0.8f, 4.0f}, 0.12f));
    auto cabin = std::make_shared<MeshData>(makeBevelledBox({1.5f, 0.6f, 2.0f}, 0.15f));
    GameObject& car = meshObject(e, "Car", body, {0.9f, 0.2f, 0.18f, 1}, {0, 0.55f, 4.2f}, 8);
    GameObject& top = car.createChild("Cabin");
    // Half the body's height plus half the cabin's is 0.4 + 0.3 = 0.7; at 0.68 the cabin sinks
    // 0.02 into the body, so no gap shows.
    top.transform().setLocalPosition({0, 0.68f, -0.2f});
    auto& tr = top.addComponent<MeshRenderer>();
    tr.mesh = cabin;
    tr.colour = {0.95f, 0.95f, 0.97f, 1};
    meshObject(e, "Parked", body, {0.2f, 0.45f, 0.9f, 1}, {3.2f, 0.55f, 4.3f}, -4);
    auto cone = std::make_shared<MeshData>(makeFrustum(0.28f, 0.05f, 0.75f, 16, Shading::Smooth));
    for (int i = 0; i < 4; ++i)
        meshObject(e, "Cone", cone, {1, 0.45f, 0.05f, 1}, {-4.5f + float(i) * 1.1f, 0, 0.5f});
    auto barrier = std::make_shared<MeshData>(makeBox({0.4f, 1.0f, 6}));
    meshObject(e, "Wall", barrier, {0.85f, 0.85f, 0.8f, 1}, {-6.5f, 0.5f, 3});

    GameObject& controllerObject = e.createObject("Demo");
    auto& demo = controllerObject.addComponent<DemoController>();
    GameObject& ui = kit::canvas(e, "Canvas");
    GameObject& card = kit::panel(ui, "Panel", {{0.0f, 0.0f}, {620, 470}, {60, 60}});
    kit::label(card, "Title", "Carpark", {{0.5f, 0.0f}, {560, 90}, {0, 30}}, kit::size::heading);
    demo.tapsText = &kit::label(card, "Taps", "Taps: 0", {{0.5f, 0.0f}, {560, 60}, {0, 130}}, kit::size::body);
    auto& tap = kit::button(card, "TapButton", "Tap me", kit::Style::Primary, {{0.5f, 0.0f}, {380, 100}, {0, 210}});
    kit::wire(tap, demo, &DemoController::tapped);
    demo.volumeText = &kit::label(card, "VolumeText", "Volume 50%", {{0.5f, 1.0f}, {560, 50}, {0, -95}}, kit::size::small);
    // This 0.5, DemoController::volume and the label's 50% stand for the same starting value;
    // change them together.
    auto& s = kit::slider(card, "Volume", {{0.5f, 1.0f}, {480, 44}, {0, -40}}, 0.5f);
    // The listener keeps a handle, not a reference, so a slider change after the controller is
    // gone is ignored.
    Handle<DemoController> h = &demo;
    s.addListener([h](float v) {
        if (auto* d = h.get()) d->volumeChanged(v);
    });
    kit::iconButton(ui, "Pause", kit::Icon::Pause, kit::Style::Info, {{1, 0}, {120, 120}, {-40, 40}});
    kit::coinChip(ui, "Coins", {{0.5f, 0}, {300, 84}, {0, 40}}, "1000");
    auto& picker = e.createObject("ColorPicker").addComponent<ColorPicker>();
    picker.colorPicker = hueField(240, 160);
    picker.showPicker = true;
}

}  // namespace

void registerDemo(Engine& engine) {
    engine.registerScene("Demo", buildDemo);
}

}  // namespace scenes
