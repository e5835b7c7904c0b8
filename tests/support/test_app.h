#pragma once
// A whole app for a test, as the game binary sets it up: the host over a data folder, and with a
// runtime its real modules and services (graphics offscreen, no sound device). The test registers
// the scenes and starts the app itself, so it can seed the saves first.

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/temp_folder.h"
#include "platform/host/app_host.h"
#include "platform/host/runtime.h"

namespace platform::testing {

struct TestAppOptions {
    std::string firstScene;
    /// Registers the scenes on each start's engine (after the runtime has installed its part).
    std::function<void(Engine&)> scenes;
    /// With the runtime's modules and services; without, the bare host.
    bool runtime = true;
    glm::ivec2 size{1280, 720};  ///< the offscreen window's pixels
    bool offline = false;        ///< the runtime reports no network
    /// The data folder; empty: a fresh one of the app's own, removed with it.
    std::filesystem::path dataDir;
};

class TestApp {
  public:
    explicit TestApp(TestAppOptions o) {
        if (o.runtime) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
        }
        if (o.dataDir.empty()) o.dataDir = folder_.emplace("carpark-test-app").path();
        HostOptions ho;
        ho.dataDir = o.dataDir;
        ho.firstScene = o.firstScene;
        ho.echoLog = false;
        host_ = std::make_unique<AppHost>(ho, [this, scenes = o.scenes](Engine& e) {
            if (runtime_) runtime_->install(e);
            if (scenes) scenes(e);
        });
        if (!o.runtime) return;
        RuntimeOptions ro;
        ro.assetsDir = Runtime::defaultAssetsDir();
        ro.audioDevice = false;
        ro.offline = o.offline;
        ro.windowOptions.width = o.size.x;
        ro.windowOptions.height = o.size.y;
        runtime_ = std::make_unique<Runtime>(host_->log(), ro);
    }
    /// Stops the app, then lets go of the host, the runtime and the data folder, in that order.
    ~TestApp() {
        host_->stop();
        host_.reset();
        runtime_.reset();
    }
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    AppHost& host() { return *host_; }
    Engine& engine() { return host_->engine(); }
    /// Only for an app made with a runtime.
    Runtime& runtime() { return *runtime_; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().runFrame(1.0 / 60);
    }

  private:
    std::optional<TempFolder> folder_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<AppHost> host_;
};

}  // namespace platform::testing
