#include "scenes/kit/register_kit.h"

#include "platform/core/class_registry.h"
#include "scenes/kit/car_lights.h"
#include "scenes/kit/effects.h"

namespace kit {

void registerClasses() {
    platform::ClassRegistry& r = platform::ClassRegistry::global();
    r.define<scenes::Confetti>("Confetti");
    r.define<scenes::CarLights>("CarLights");
}

}  // namespace kit
