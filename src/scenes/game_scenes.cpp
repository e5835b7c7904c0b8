#include "scenes/game_scenes.h"

#include "ads/register_ads.h"
#include "cameras/register_cameras.h"
#include "platform/core/engine.h"
#include "platform/vehicle/register_vehicle.h"
#include "play/register_play.h"
#include "scenes/buspark/play_scene.h"
#include "scenes/kit/register_kit.h"
#include "scenes/scene_folders.h"
#include "services/register_services.h"

namespace scenes {

// Until the loading screen and the menu exist, the app opens on the drivable test yard.
std::string firstScene() { return "Testyard"; }

void registerClasses() {
    // In this order the class-wide fields enter the state hash as they always have.
    registerSceneFolderClasses();
    registerCameras();
    registerAds();
    registerServices();
    registerPlay();
    kit::registerClasses();
    platform::registerVehicleClasses();
}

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
