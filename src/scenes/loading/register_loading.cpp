/*
 * Passes the engine this folder's scene registration and, as a separate call, publishes the
 * loading screen's step count in the process-wide class registry.
 */
#include "scenes/loading/register_loading.h"

#include "platform/core/class_registry.h"
#include "scenes/loading/loading_scene.h"
#include "scenes/loading/loading_screen.h"

namespace scenes::loading {

void registerScenes(platform::Engine& engine) { registerLoadingScene(engine); }

void registerClasses() {
    platform::ClassRegistry::global().define<LoadingScreen>(
        "LoadingScreen", [](platform::ClassDef<LoadingScreen>& c) { FIELD(c, stepsDone); });
}

}  // namespace scenes::loading
