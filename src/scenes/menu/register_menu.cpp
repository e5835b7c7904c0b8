/*
 * Two entry points for the menu folder: one forwards the engine to registerMenuScene, the other
 * fills the global class registry, where GarageCard alone lists fields and an operation and the
 * other two classes are defined by name only.
 */
#include "scenes/menu/register_menu.h"

#include "platform/core/class_registry.h"
#include "scenes/menu/coin_pulse.h"
#include "scenes/menu/garage_card.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/menu/paint_bar.h"

namespace scenes::menu {

void registerScenes(platform::Engine& engine) {
    registerMenuScene(engine);
}

void registerClasses() {
    platform::ClassRegistry& r = platform::ClassRegistry::global();
    r.define<CoinPulse>("CoinPulse");
    r.define<GarageCard>("GarageCard", [](platform::ClassDef<GarageCard>& c) {
        FIELD(c, menu);
        FIELD(c, number);
        FIELD(c, name);
        FIELD(c, price);
        FIELD(c, owned);
        FIELD(c, forSale);
        FIELD(c, lock);
        FIELD(c, buyText);
        OP(c, refresh);
    });
    r.define<PaintBar>("PaintBar");
}

}  // namespace scenes::menu
