#pragma once
// One run of the app over a data folder. The host owns what outlives an app start (the log, the
// save store, the local clock) and builds a fresh Engine for each start, so the driver's `start`
// can restart the app with the same saves, exactly as a player relaunching it would.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/store/key_value_store.h"
#include "platform/store/store.h"

namespace platform {

struct HostOptions {
    std::filesystem::path dataDir;   ///< save store and logs live here
    std::string firstScene;          ///< the scene an app start builds first
    uint64_t seed = 1;               ///< random seed for each start
    bool echoLog = true;             ///< copy log lines to stderr
};

class AppHost {
public:
    /// Registers scenes and engine modules on a fresh engine (the game's own setup).
    using Setup = std::function<void(Engine&)>;

    AppHost(HostOptions options, Setup setup);
    ~AppHost();

    /// Starts (or restarts) the app: class-wide state is cleared, a new engine builds the first
    /// scene; with `scene`, a load of that scene is requested as if the game had asked for it.
    void start(const std::optional<std::string>& scene = std::nullopt);
    /// Ends the running app as an orderly quit does (the store commits).
    void stop();

    Engine& engine() { return *engine_; }
    bool running() const { return engine_ != nullptr; }
    Log& log() { return *log_; }
    KeyValueStore& store() { return *store_; }
    LocalClock& clock() { return *clock_; }
    void setSeed(uint64_t seed) { options_.seed = seed; }
    const HostOptions& options() const { return options_; }

    /// The folder for a user's saves: $XDG_DATA_HOME/carpark, else ~/.local/share/carpark.
    static std::filesystem::path defaultDataDir();

private:
    HostOptions options_;
    Setup setup_;
    std::unique_ptr<Log> log_;
    std::shared_ptr<KeyValueStore> store_;
    std::shared_ptr<LocalClock> clock_ = std::make_shared<LocalClock>();
    std::unique_ptr<StoreCommitModule> commit_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace platform
