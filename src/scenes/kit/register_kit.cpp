/*
 * Registers four behaviour classes by name in the global class registry, where panel binding looks
 * up classes and their fields. Three are given a name alone; KeepClearOfOverlay also lists its
 * fields.
 */
#include "scenes/kit/register_kit.h"

#include "platform/core/class_registry.h"
#include "scenes/kit/car_lights.h"
#include "scenes/kit/effects.h"
#include "scenes/kit/keep_clear.h"
#include "scenes/kit/loading_screen.h"

namespace kit {

void registerClasses() {
    platform::ClassRegistry& r = platform::ClassRegistry::global();
    r.define<scenes::Confetti>("Confetti");
    r.define<scenes::CarLights>("CarLights");
    r.define<SpinnerTurn>("SpinnerTurn");
    r.define<scenes::KeepClearOfOverlay>("KeepClearOfOverlay",
                                          [](platform::ClassDef<scenes::KeepClearOfOverlay>& c) {
                                              // A new field has to be added to this list before it
                                              // can be found by name through the registry.
                                              FIELD(c, element);
                                              FIELD(c, hide);
                                              FIELD(c, below);
                                              FIELD(c, margin);
                                          });
}

}  // namespace kit
