#include "scenes/game_scenes.h"

#include "scenes/debug/sandbox.h"

namespace scenes {

std::string firstScene() { return "Sandbox"; }

void registerScenes(platform::Engine& engine) { registerSandbox(engine); }

}  // namespace scenes
