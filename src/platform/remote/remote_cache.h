#pragma once
// What the remote-settings service keeps across restarts, in a file of its own in the data folder
// (never in the game's key-value store): the last fetched values, the active ones, the server's
// tag for them and the fetch times the quota still counts. So an offline start, or one whose
// fetch fails, reads the last good values. Written whole to a temporary file and renamed over the
// old one, so a kill leaves the old file or the new one, never half of either.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/remote/remote_value.h"

namespace platform {

struct RemoteCacheState {
    RemoteValues fetched;             ///< the last successful fetch's values
    RemoteValues active;              ///< the values reads return
    std::string etag;                 ///< the server's tag for `fetched`; "" when none
    std::vector<int64_t> fetchTimes;  ///< local-clock seconds of recent fetches (the quota)
    bool operator==(const RemoteCacheState&) const = default;
};

class RemoteCache {
  public:
    /// `file` may not exist yet; an empty path keeps nothing (the state lives in memory only).
    /// `log` must outlive the cache.
    RemoteCache(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {}

    /// The saved state; empty when there is none. A file that cannot be read as one is renamed
    /// aside (kept, never deleted) with an error line naming both files, and the state is empty.
    RemoteCacheState load();
    /// Replaces the saved state; an error line (and the old file kept) when it cannot be written.
    void save(const RemoteCacheState& state);

    const std::filesystem::path& file() const { return file_; }

  private:
    std::filesystem::path file_;
    Log& log_;
};

}  // namespace platform
