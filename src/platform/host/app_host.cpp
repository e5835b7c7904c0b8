#include "app_host.h"

#include <cstdlib>

#include "platform/core/class_registry.h"

namespace platform {

AppHost::AppHost(HostOptions options, Setup setup) : options_(std::move(options)), setup_(std::move(setup)) {
    log_ = std::make_unique<Log>(options_.dataDir / "logs" / "carpark.log", options_.echoLog);
    store_ = KeyValueStore::open(options_.dataDir / "carpark.db", *log_);
    commit_ = std::make_unique<StoreCommitModule>(*store_);
}

AppHost::~AppHost() { stop(); }

void AppHost::stop() {
    if (!engine_) return;
    engine_->prepareForQuit();
    engine_.reset();
    store_->commit();
}

void AppHost::start(const std::optional<std::string>& scene) {
    stop();
    ClassRegistry::global().resetClassState();
    Engine::Config config;
    config.seed = options_.seed;
    engine_ = std::make_unique<Engine>(*log_, clock_, config);
    engine_->setService<KeyValueStore>(store_);
    engine_->addModule(*commit_);
    if (setup_) setup_(*engine_);
    engine_->startFirstScene(options_.firstScene);
    if (scene) {
        // As if the app had started normally: the first scene gets its first frame (its
        // controllers start and keep themselves across loads), then the game asks for `scene`.
        engine_->runFrame(0.0);
        engine_->loadScene(*scene);
    }
}

std::filesystem::path AppHost::defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "carpark";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "carpark";
    return std::filesystem::current_path() / "carpark-data";
}

}  // namespace platform
