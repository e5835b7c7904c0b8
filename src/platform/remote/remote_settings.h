#pragma once
// The remote-settings service as game code reaches it through the engine. The game installs
// defaults, fetches (with a cache expiration), activates what was fetched and reads typed values;
// after each fetch it reads the service's record of the latest one (success, failure with its
// reason and throttle end, or pending). Values come from a backend (bundled file or a server),
// pass the client-side quota and the driver's script, and are saved in the data folder so the
// last good ones survive restarts. Main thread only: every completion is delivered through the
// engine's main-thread queue, never from inside the call that started it.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/remote/fetch_quota.h"
#include "platform/remote/remote_backend.h"
#include "platform/remote/remote_cache.h"
#include "platform/remote/remote_script.h"
#include "platform/remote/remote_status.h"

namespace platform {

class RemoteSettings : public FrameModule {
  public:
    /// `clock`, `queue` and `log` must outlive the service; `script` may be shared with the driver.
    RemoteSettings(std::unique_ptr<RemoteBackend> backend, RemoteCache cache, LocalClock& clock,
                   MainThreadQueue& queue, Log& log, std::shared_ptr<const RemoteScript> script,
                   FetchQuotaSettings quota = {});

    /// Checks that the service can be used (its backend is configured); `done` gets the status
    /// on the main thread at the next drain. A failure also writes an error line with the cause.
    void checkDependencies(std::function<void(DependencyStatus)> done);

    /// Replaces the defaults: what a key reads while it has no active value. Later duplicates win.
    void setDefaults(const std::vector<std::pair<std::string, RemoteDefault>>& defaults);

    /// Starts a fetch; `done` runs on the main thread once it ended (read `lastFetch()` then).
    /// With `cacheExpirationSeconds` > 0 a success younger than that is answered from the saved
    /// values without asking the server; 0 always asks. A fetch refused by the quota or the
    /// driver ends as a throttled failure; a backend failure ends as an error (with a log line).
    void fetch(double cacheExpirationSeconds, std::function<void()> done);

    /// Makes the last fetched values the active ones (at once); false when there was nothing new.
    bool activate();

    /// The record of the latest fetch started (Pending until it ends).
    const FetchReport& lastFetch() const { return report_; }
    /// Fetches started, and fetches whose completion has run, since the service was made.
    uint64_t fetchesStarted() const { return lastFetchId_; }
    uint64_t fetchesEnded() const { return fetchesEnded_; }

    /// Typed reads: the active value, else the default, else false, "" and 0. A number read of a
    /// text that is not one gives 0; a bool read is true only for "true", "1", "yes", "on".
    bool getBool(const std::string& key) const;
    std::string getString(const std::string& key) const;
    double getDouble(const std::string& key) const;

    /// Where a key's value comes from: a fetched and activated value, its default, or neither.
    enum class Source { Remote, Default, None };
    Source source(const std::string& key) const;
    /// Every key with a default or an active value, and every key the game has read, sorted.
    std::vector<std::string> knownKeys() const;

    /// Among the game-side systems: its held fetches are released before the frame's ticks.
    FrameLayer layer() const override { return FrameLayer::Simulation; }
    /// Releases fetches held back by the driver's delay, once their real time has passed.
    void sampleInput(Engine& engine) override;

  private:
    struct Held {
        double due;
        std::function<void()> finish;
    };
    const std::string* lookup(const std::string& key) const;
    void finishFetch(uint64_t id, BackendAnswer answer, std::function<void()> done);
    void fail(uint64_t id, FetchFailure reason, int64_t throttledUntil, std::function<void()> done);
    /// On the main thread, as a fetch's outcome arrives: ends it now, or holds it until `due`.
    void settle(double due, std::function<void()> finish);
    void save();
    int64_t nowSeconds() const;

    std::unique_ptr<RemoteBackend> backend_;
    RemoteCache cache_;
    LocalClock& clock_;
    MainThreadQueue& queue_;
    Log& log_;
    std::shared_ptr<const RemoteScript> script_;
    FetchQuota quota_;
    RemoteCacheState state_;
    RemoteValues defaults_;
    FetchReport report_;
    uint64_t lastFetchId_ = 0;
    uint64_t fetchesEnded_ = 0;
    bool fetchedSinceActivate_ = false;
    int64_t lastSuccess_ = INT64_MIN;  // local-clock seconds of the last successful fetch
    double realNow_ = 0.0;             // real seconds since the app started, as of this frame
    std::vector<Held> held_;
    mutable std::set<std::string> asked_;  // keys read so far, for the testers' panel
};

}  // namespace platform
