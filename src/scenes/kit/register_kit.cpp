#include "scenes/kit/register_kit.h"

#include "platform/core/class_registry.h"
#include "scenes/kit/effects.h"

namespace kit {

void registerClasses() { platform::ClassRegistry::global().define<scenes::Confetti>("Confetti"); }

}  // namespace kit
