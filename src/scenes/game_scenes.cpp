#include "scenes/game_scenes.h"

#include "ads/register_ads.h"
#include "cameras/register_cameras.h"
#include "menu/register_menu.h"
#include "platform/core/engine.h"
#include "platform/vehicle/register_vehicle.h"
#include "play/register_play.h"
#include "scenes/kit/register_kit.h"
#include "scenes/loading/loading_scene.h"
#include "scenes/scene_folders.h"
#include "services/register_services.h"

namespace scenes {

std::string firstScene() { return loading::kSceneName; }

void registerClasses() {
    // In this order the class-wide fields enter the state hash as they always have.
    registerSceneFolderClasses();
    registerCameras();
    registerAds();
    registerServices();
    registerPlay();
    kit::registerClasses();
    platform::registerVehicleClasses();
    registerMenu();
}

void registerScenes(platform::Engine& engine) { registerSceneFolders(engine); }

}  // namespace scenes
