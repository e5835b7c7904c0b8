#include "scenes/game_scenes.h"

#include "platform/core/engine.h"
#include "scenes/buspark/play_scene.h"
#include "scenes/scene_folders.h"

namespace scenes {

// Until the loading screen and the menu exist, the app opens on the drivable test yard.
std::string firstScene() { return "Testyard"; }

void registerScenes(platform::Engine& engine) {
    registerSceneFolders(engine);
    // The first scene makes the controllers that live for the whole run.
    const std::string first = firstScene();
    platform::Engine::SceneBuilder build = engine.sceneBuilder(first);
    engine.registerScene(first, [build](platform::Engine& e) {
        addPersistentControllers(e);
        build(e);
    });
}

}  // namespace scenes
