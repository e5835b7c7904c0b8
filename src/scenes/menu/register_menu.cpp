#include "scenes/menu/register_menu.h"

#include "platform/core/class_registry.h"
#include "scenes/menu/coin_pulse.h"
#include "scenes/menu/menu_scene.h"

namespace scenes::menu {

void registerScenes(platform::Engine& engine) { registerMenuScene(engine); }

void registerClasses() { platform::ClassRegistry::global().define<CoinPulse>("CoinPulse"); }

}  // namespace scenes::menu
