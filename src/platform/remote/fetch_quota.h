#pragma once
// The client-side fetch quota, counted like the hosted services count theirs: at most
// `maxFetches` fetches inside any `windowSeconds`; one more is refused as throttled until the
// oldest of them leaves the window. Times are seconds on the game's local clock (UTC arithmetic
// on the local date and time), so the driver's `clock` moves the quota too.

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

struct FetchQuotaSettings {
    int maxFetches = 5;            ///< fetches allowed inside one window, >= 1
    int64_t windowSeconds = 3600;  ///< the window's length, seconds, >= 1
};

class FetchQuota {
  public:
    explicit FetchQuota(FetchQuotaSettings settings = {}) : settings_(settings) {}

    /// Takes one fetch at `now` and returns nullopt, or refuses it and returns the first second
    /// at which the next fetch may go. A refused fetch is not counted.
    std::optional<int64_t> take(int64_t now);

    /// The fetch times still counted, oldest first (what is saved across restarts).
    const std::vector<int64_t>& times() const { return times_; }
    /// Restores saved fetch times (any order; kept sorted).
    void restore(std::vector<int64_t> times);

  private:
    FetchQuotaSettings settings_;
    std::vector<int64_t> times_;
};

}  // namespace platform
