#include "scenes/menu/paint_bar.h"

#include <algorithm>
#include <string>

#include "menu/paint_support.h"
#include "platform/store/store.h"
#include "progress/keys.h"
#include "scenes/kit/car_model.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/paints.h"
#include "scenes/kit/panel_rows.h"

namespace scenes::menu {

using namespace platform;
using kit::At;

namespace {

// The swatch bar takes the bottom band from the left edge; eight swatches fit between it and the
// select button on a 4:3 screen.
constexpr float kSwatch = 100.0f;  // canvas units: 67 px on a 720-pixel screen
constexpr float kGap = 12.0f, kPad = 16.0f, kMargin = 40.0f;

GameObject& element(GameObject& parent, const std::string& name, const At& at) {
    GameObject& o = parent.createChild(name);
    o.addComponent<RectTransform>().place(at.anchor, at.size, at.offset);
    return o;
}

/// One round swatch: its image's colour is the paint, a tap paints the car on show with it.
GameObject& swatch(GameObject& bar, CarSpecs& specs, int n, float x) {
    GameObject& o = element(bar, "Swatch" + std::to_string(n), {{0, 0.5f}, {kSwatch, kSwatch}, {x, 0}});
    auto& img = o.addComponent<ImageView>();
    img.colour = kit::kPaints[size_t(n)];
    img.cornerRadius = kSwatch / 2;
    img.borderWidth = 5;
    img.borderColour = {1, 1, 1, 0.9f};
    // No drop shadow: the dark bar sets the swatches off, and each shadow is a large soft quad
    // that a software renderer fills pixel by pixel.
    kit::wire(o.addComponent<Button>(), specs, &CarSpecs::colorSelect, n);
    // The ring round the swatch the car on show wears.
    GameObject& ring = element(o, "Ring", {{0.5f, 0.5f}, {kSwatch + 26, kSwatch + 26}, {0, 0}});
    auto& r = ring.addComponent<ImageView>();
    r.colour = {1, 1, 1, 0};
    r.cornerRadius = (kSwatch + 26) / 2;
    r.borderWidth = 6;
    r.borderColour = kit::colour::accent;
    r.raycastTarget = false;
    ring.setActive(false);
    return o;
}

}  // namespace

void PaintBar::onTick() {
    CarSpecs* s = specs.get();
    if (!s) return;
    int shown = 0;  // the paintable car on show, 1..4; 0 for none
    for (size_t i = 0; i < s->cars.size(); ++i)
        if (s->cars[i] && s->cars[i]->activeSelf()) shown = int(i) + 1;
    const bool open = (s->colorBar && s->colorBar->activeSelf()) || (s->backBar && s->backBar->activeSelf());
    if (shown == 0 && open) s->DisableBars();
    if (GameObject* b = paintButton.get()) b->setActive(shown != 0 && !open);
    const int worn = shown ? Store::GetInt(progress::kCarColorKeys[size_t(shown - 1)]) : -1;
    for (size_t i = 0; i < s->car1Color.size(); ++i)
        if (GameObject* sw = s->car1Color[i].get())
            if (GameObject* ring = sw->findChild("Ring")) ring->setActive(int(i) == worn);
}

CarSpecs& buildPaintBar(GameObject& garage, const MenuManager& mm) {
    GameObject& holder = garage.engine().createObject("CarSpecs");
    auto& specs = holder.addComponent<CarSpecs>();
    for (size_t i = 0; i < std::min(mm.cars.size(), specs.cars.size()); ++i) {
        specs.cars[i] = mm.cars[i];
        if (GameObject* car = mm.cars[i].get())
            if (auto* paint = car->getComponent<CarPaint>())
                paint_support::bodyOf(specs, int(i) + 1) = paint->body;
    }

    const float swatches = float(kit::kPaints.size());
    const float width = swatches * kSwatch + (swatches - 1) * kGap + 2 * kPad, height = kSwatch + 2 * kPad;
    GameObject& bar = element(garage, "colorBar", {{0, 1}, {width, height}, {kMargin, -kMargin}});
    auto& bg = bar.addComponent<ImageView>();
    bg.colour = {0.05f, 0.07f, 0.14f, 0.62f};
    bg.cornerRadius = height / 2;
    bg.borderWidth = 3;
    bg.borderColour = {1, 1, 1, 0.18f};
    for (int n = 0; n < int(kit::kPaints.size()); ++n)
        specs.car1Color.push_back(&swatch(bar, specs, n, kPad + float(n) * (kSwatch + kGap)));
    specs.colorBar = &bar;

    // The close control sits over the bar's left end: the arrows by the turntable move with the
    // screen's width, the screen's left edge does not.
    const float closeSize = 96.0f;
    GameObject& back =
        element(garage, "backBar", {{0, 1}, {closeSize, closeSize}, {kMargin, -kMargin - height - 14}});
    const kit::PanelButton close{"CloseButton", "", kit::Icon::Close, kit::Style::Danger,
                                 {{0.5f, 0.5f}, {closeSize, closeSize}, {0, 0}}, {{&CarSpecs::DisableBars}}};
    kit::buttonsFromRow(back, specs, {close});
    specs.backBar = &back;

    // Right of the car, under the buy controls.
    const kit::PanelButton paint{"PaintButton", "PAINT", kit::Icon::Brush, kit::Style::Accent,
                                 {{1, 0}, {300, 110}, {-40, 496}}, {{&CarSpecs::Color}}};
    kit::buttonsFromRow(garage, specs, {paint});
    auto& gate = holder.addComponent<PaintBar>();
    gate.specs = &specs;
    gate.paintButton = garage.findChild("PaintButton");
    return specs;
}

}  // namespace scenes::menu
