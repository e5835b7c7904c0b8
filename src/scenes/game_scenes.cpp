#include "scenes/game_scenes.h"

#include "ads/register_ads.h"
#include "cameras/register_cameras.h"
#include "platform/core/engine.h"
#include "platform/vehicle/register_vehicle.h"
#include "play/register_play.h"
#include "scenes/kit/register_kit.h"
#include "scenes/loading/loading_scene.h"
#include "scenes/scene_folders.h"
#include "services/register_services.h"
// Not the menu scene folder's header of the same name beside this file.
#include <menu/register_menu.h>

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
