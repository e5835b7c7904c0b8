#include "scenes/game_scenes.h"

#include "scenes/debug/demo.h"
#include "scenes/debug/sandbox.h"
#include "scenes/debug/testyard.h"

namespace scenes {

std::string firstScene() { return "Sandbox"; }

void registerScenes(platform::Engine& engine) {
    registerSandbox(engine);
    registerDemo(engine);
    registerTestyard(engine);
}

}  // namespace scenes
