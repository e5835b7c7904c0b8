/*
 * Hands the engine the play scene's builder and, separately, enters four UI and figure behaviours
 * by name in the global class registry.
 */
#include "scenes/buspark/register_buspark.h"

#include "platform/core/class_registry.h"
#include "scenes/buspark/figure_spot.h"
#include "scenes/buspark/look_around.h"
#include "scenes/buspark/play_scene.h"
#include "scenes/buspark/ui_parts.h"

namespace scenes::buspark {

void registerScenes(platform::Engine& engine) { registerPlayScene(engine); }

void registerClasses() {
    platform::ClassRegistry& r = platform::ClassRegistry::global();
    r.define<FigureSpot>("FigureSpot");
    r.define<ShownWith>("ShownWith");
    r.define<EarnedStars>("EarnedStars");
    // Needs its operation listed too: wiring by member resolves to a registered operation while
    // the scene is built.
    r.define<LookAround>("LookAround", [](platform::ClassDef<LookAround>& c) { OP(c, toggle); });
}

}  // namespace scenes::buspark
