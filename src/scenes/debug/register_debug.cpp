#include "scenes/debug/register_debug.h"

#include "scenes/debug/demo.h"
#include "scenes/debug/sandbox.h"
#include "scenes/debug/testyard.h"

namespace scenes::debug {

void registerScenes(platform::Engine& engine) {
    registerSandbox(engine);
    registerDemo(engine);
    registerTestyard(engine);
}

}  // namespace scenes::debug
