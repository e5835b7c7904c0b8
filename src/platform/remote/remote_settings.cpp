/*
 * Fetches settings, keeps them across restarts and answers reads from the active values, then the
 * defaults. A fetch passes the script's forced failures, the freshness check and the quota before
 * it reaches the backend. Its ending goes through settle(), which holds it until the scripted
 * delay is over. finishFetch() stores new values as fetched only; reads see them once activate()
 * copies them over. sampleInput() must keep running, as it advances the time delays are measured
 * by and releases held endings.
 */
#include "remote_settings.h"

#include <climits>
#include <cmath>

namespace platform {

// A null `script` is replaced by a default one, so the other methods dereference script_
// unchecked.
RemoteSettings::RemoteSettings(std::unique_ptr<RemoteBackend> backend, RemoteCache cache, LocalClock& clock,
                               MainThreadQueue& queue, Log& log, std::shared_ptr<const RemoteScript> script,
                               FetchQuotaSettings quota)
    : backend_(std::move(backend)),
      cache_(std::move(cache)),
      clock_(clock),
      queue_(queue),
      log_(log),
      script_(script ? std::move(script) : std::make_shared<RemoteScript>()),
      quota_(quota) {
    state_ = cache_.load();
    quota_.restore(state_.fetchTimes);
    // Values fetched but not activated before a restart can still be activated after it.
    fetchedSinceActivate_ = state_.fetched != state_.active;
}

int64_t RemoteSettings::nowSeconds() const {
    return LocalClock::secondsOf(clock_.now());
}

void RemoteSettings::save() {
    state_.fetchTimes = quota_.times();
    cache_.save(state_);
}

void RemoteSettings::checkDependencies(std::function<void(DependencyStatus)> done) {
    DependencyStatus status = DependencyStatus::Available;
    if (script_->dependencies) {
        status = *script_->dependencies;
    } else if (std::string problem = backend_->configurationProblem(); !problem.empty()) {
        log_.error("remote settings: the " + backend_->name() + " backend cannot be used: " + problem);
        status = DependencyStatus::Invalid;
    }
    queue_.post([status, done = std::move(done)] { done(status); });
}

void RemoteSettings::setDefaults(const std::vector<std::pair<std::string, RemoteDefault>>& defaults) {
    defaults_.clear();
    // Defaults are kept as text like fetched values, so one lookup serves both; the last of
    // duplicate keys wins.
    for (const auto& [key, value] : defaults) defaults_[key] = remoteText(value);
}

void RemoteSettings::fetch(double cacheExpirationSeconds, std::function<void()> done) {
    const uint64_t id = ++lastFetchId_;
    report_ = FetchReport{};
    const int64_t now = nowSeconds();
    const RemoteScript& script = *script_;
    // Forced failures return before the quota and use none of it. At now = 1000 with
    // throttleSeconds 2.5, the wait rounds up to 3 and ends at 1003.
    if (script.fail == FetchFailure::Throttled)
        return fail(id, FetchFailure::Throttled, now + int64_t(std::ceil(script.throttleSeconds)),
                    std::move(done));
    if (script.fail == FetchFailure::Error) {
        log_.error("remote settings: the fetch was told to fail");
        return fail(id, FetchFailure::Error, 0, std::move(done));
    }
    // INT64_MIN means no success yet in this run; testing for it first also keeps the subtraction
    // from overflowing. A recent enough success skips quota and backend but still ends in
    // finishFetch(), marked unchanged.
    if (cacheExpirationSeconds > 0 && lastSuccess_ != INT64_MIN &&
        double(now - lastSuccess_) < cacheExpirationSeconds) {
        BackendAnswer cached{true, true, {}, state_.etag, {}};
        const double due = realNow_ + script.delaySeconds;
        queue_.post([this, id, due, cached, done = std::move(done)]() mutable {
            settle(due, [this, id, cached, done = std::move(done)]() mutable {
                finishFetch(id, std::move(cached), std::move(done));
            });
        });
        return;
    }
    if (std::optional<int64_t> until = quota_.take(now))
        return fail(id, FetchFailure::Throttled, *until, std::move(done));
    // Saved before the request goes out, so the fetch counts against the quota even if it fails or
    // the game is killed meanwhile.
    save();
    const double due = realNow_ + script.delaySeconds;
    backend_->fetch(state_.etag, [this, id, due, done = std::move(done)](BackendAnswer answer) mutable {
        settle(due, [this, id, answer = std::move(answer), done = std::move(done)]() mutable {
            finishFetch(id, std::move(answer), std::move(done));
        });
    });
}

void RemoteSettings::fail(uint64_t id, FetchFailure reason, int64_t throttledUntil,
                          std::function<void()> done) {
    const double due = realNow_ + script_->delaySeconds;
    queue_.post([this, id, due, reason, throttledUntil, done = std::move(done)]() mutable {
        settle(due, [this, id, reason, throttledUntil, done = std::move(done)] {
            // A replaced fetch still counts as ended and calls `done`, but leaves the newer one's
            // report alone.
            if (id == lastFetchId_) report_ = {FetchStatus::Failure, reason, LocalClock::dateOf(throttledUntil)};
            ++fetchesEnded_;
            done();
        });
    });
}

void RemoteSettings::finishFetch(uint64_t id, BackendAnswer answer, std::function<void()> done) {
    ++fetchesEnded_;
    // An answer to a fetch that a newer one replaced is dropped: the record stays the newer one's.
    if (id != lastFetchId_) return done();
    if (!answer.ok) {
        log_.error("remote settings: fetch from the " + backend_->name() +
                   " backend failed: " + answer.error);
        report_ = {FetchStatus::Failure, FetchFailure::Error, {}};
        return done();
    }
    // An unchanged answer carries no values, so the stored ones are the base; the script's
    // overrides are then laid over either kind.
    RemoteValues values = answer.unchanged ? state_.fetched : std::move(answer.values);
    for (const auto& [key, value] : script_->overrides) {
        if (value)
            values[key] = *value;
        else
            values.erase(key);
    }
    state_.fetched = std::move(values);
    state_.etag = answer.etag;
    fetchedSinceActivate_ = true;
    lastSuccess_ = nowSeconds();
    save();
    report_ = {FetchStatus::Success, FetchFailure::None, {}};
    done();
}

// A fetch at real time 10 with a delay of 2 is due at 12: an answer at 13 finishes at once, one at
// 11 is held. The small slack absorbs rounding.
void RemoteSettings::settle(double due, std::function<void()> finish) {
    if (due <= realNow_ + 1e-9) return finish();
    held_.push_back({due, std::move(finish)});
}

void RemoteSettings::sampleInput(Engine& engine) {
    realNow_ = engine.clocks().realTime;
    // Released in the order they were held; the queue runs them later this frame.
    std::erase_if(held_, [&](Held& h) {
        if (h.due > realNow_ + 1e-9) return false;
        queue_.post(std::move(h.finish));
        return true;
    });
}

bool RemoteSettings::activate() {
    // True only when the active values change: with fetched "2" over active "1" the first call
    // returns true, the next false.
    if (!fetchedSinceActivate_) return false;
    fetchedSinceActivate_ = false;
    if (state_.active == state_.fetched) return false;
    state_.active = state_.fetched;
    save();
    return true;
}

// Notes the key even when nothing is found, for knownKeys(). The pointer leads into the maps, so
// use it before activate() or setDefaults() changes them.
const std::string* RemoteSettings::lookup(const std::string& key) const {
    asked_.insert(key);
    if (auto it = state_.active.find(key); it != state_.active.end()) return &it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return &it->second;
    return nullptr;
}

bool RemoteSettings::getBool(const std::string& key) const {
    const std::string* v = lookup(key);
    return v && remoteBool(*v);
}

// A missing key and a stored empty text read alike here; source() tells them apart.
std::string RemoteSettings::getString(const std::string& key) const {
    const std::string* v = lookup(key);
    return v ? *v : std::string();
}

double RemoteSettings::getDouble(const std::string& key) const {
    const std::string* v = lookup(key);
    return v ? remoteDouble(*v) : 0.0;
}

RemoteSettings::Source RemoteSettings::source(const std::string& key) const {
    if (state_.active.count(key)) return Source::Remote;
    return defaults_.count(key) ? Source::Default : Source::None;
}

// Keys that were read but have no value anywhere are listed too; the set sorts them and drops
// duplicates.
std::vector<std::string> RemoteSettings::knownKeys() const {
    std::set<std::string> keys = asked_;
    for (const auto& [key, value] : defaults_) keys.insert(key);
    for (const auto& [key, value] : state_.active) keys.insert(key);
    return {keys.begin(), keys.end()};
}

}  // namespace platform
