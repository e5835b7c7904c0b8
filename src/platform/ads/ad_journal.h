#pragma once
// The ad journal: every request, answer, show, hide, destroy, close, click and reward of the
// sandbox networks, in the order they happened, for the driver (`expect ad`, `expect ads`,
// `print ads`) and tests. Process-wide like the log, so it reads across app restarts.

#include <string>
#include <vector>

namespace platform {

struct AdJournalEntry {
    /// "primary" or "video".
    std::string network;
    /// banner, mrec, interstitial, onetime, rewarded, rewardedinterstitial, appopen, native;
    /// "sdk" for initialisation; for the video network its placement's format.
    std::string format;
    /// init, load, loaded, failed, show, hide, destroy, closed, click, reward.
    std::string action;
    /// The ad unit, placement or game id concerned (empty when none).
    std::string unit;

    /// "network:format:action".
    std::string key() const { return network + ":" + format + ":" + action; }
};

class AdJournal {
  public:
    void add(AdJournalEntry entry) { entries_.push_back(std::move(entry)); }
    /// Starts a new window: later reads see only what comes after.
    void clear() { entries_.clear(); }
    const std::vector<AdJournalEntry>& entries() const { return entries_; }
    /// Every entry's key, in order.
    std::vector<std::string> keys() const;
    /// Whether an entry has `key` ("network:format:action").
    bool contains(const std::string& key) const;

  private:
    std::vector<AdJournalEntry> entries_;
};

}  // namespace platform
