#include "scenes/game_scenes.h"

#include "scenes/debug/demo.h"
#include "scenes/debug/sandbox.h"
#include "scenes/debug/testyard.h"

namespace scenes {

// Until the loading screen and the menu exist, the app opens on the drivable test yard.
std::string firstScene() { return "Testyard"; }

void registerScenes(platform::Engine& engine) {
    registerSandbox(engine);
    registerDemo(engine);
    registerTestyard(engine);
}

}  // namespace scenes
