#pragma once
// The app as the game binary sets it up, headless and without a sound device, in a temporary
// data folder, with the play scene started on one level (or another scene started instead).

#include <memory>
#include <string>

#include "platform/core/temp_folder.h"
#include "platform/host/app_host.h"
#include "platform/host/runtime.h"
#include "scenes/game_scenes.h"

namespace bench {

using namespace platform;

struct PlayRun {
    TempFolder dir{"bench-play"};
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<AppHost> host;

    PlayRun(const char* mode, int level, int car = 1, const char* scene = "buspark") {
        HostOptions o;
        o.dataDir = dir.path();
        o.firstScene = scenes::firstScene();
        o.echoLog = false;
        scenes::registerClasses();
        host = std::make_unique<AppHost>(o, [this](Engine& e) {
            runtime->install(e);
            scenes::registerScenes(e);
        });
        RuntimeOptions ro;
        ro.assetsDir = Runtime::defaultAssetsDir();
        ro.audioDevice = false;
        runtime = std::make_unique<Runtime>(host->log(), ro);
        host->store().setString("modeName", mode);
        host->store().setInt("levelNo", level);
        host->store().setInt("carNo", car);
        host->start(std::string(scene));
        for (int i = 0; i < 3; ++i) host->engine().runFrame(1.0 / 60);
    }
    ~PlayRun() {
        host.reset();
        runtime.reset();
    }
};

}  // namespace bench
