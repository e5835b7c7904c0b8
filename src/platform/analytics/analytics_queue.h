#pragma once
// The durable queue of analytics events: a SQLite file of the service's own (never the save
// store), in WAL mode, so events appended in one frame's commit survive a kill of the process and
// the file is never left corrupt. Events leave the queue oldest first in batches: the next batch
// is written down (its id on its rows) before it is sent, so after a kill it is sent again whole
// under the same id and the collector counts it once. Main thread only.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/analytics_event.h"
#include "platform/core/log.h"

namespace platform {

class AnalyticsQueue {
  public:
    /// Opens or creates the queue in `file` (its folder created if missing); an empty path keeps
    /// the queue in memory for the run. A file that cannot be used is renamed aside
    /// ("<file>.broken-<time>", nothing deleted) and a fresh one started, with one error line;
    /// when no file works at all the queue lives in memory, with an error line. At most `cap`
    /// events (>= 1) are kept. Never null. `log` must outlive the queue.
    static std::unique_ptr<AnalyticsQueue> open(const std::filesystem::path& file, Log& log, int64_t cap);
    ~AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    /// Appends `events` in one transaction, then drops the oldest beyond the cap in the same
    /// transaction. The number dropped (0 when none), or nullopt with an error line when SQLite
    /// failed (nothing was appended; the caller keeps the events for its next try).
    std::optional<int64_t> append(const std::vector<QueuedEvent>& events);
    /// Events waiting, a batch in flight included.
    int64_t size() const { return size_; }

    /// The batch to send: the one formed before and not yet removed (sent again under its id),
    /// else the oldest `maxEvents` (>= 1) events under the new id `newId`. nullopt when the queue
    /// is empty or SQLite failed (an error line).
    std::optional<QueuedBatch> nextBatch(int maxEvents, const std::string& newId);
    /// Removes every event of batch `id` (it was delivered, or refused for good). False with an
    /// error line when SQLite failed; the batch then stays and is sent again.
    bool remove(const std::string& id);

  private:
    AnalyticsQueue(sqlite3* db, Log& log, int64_t cap);
    bool prepare();
    std::optional<QueuedBatch> readBatch(const std::string& id);
    bool fail(const char* what);

    sqlite3* db_;
    Log& log_;
    int64_t cap_;
    int64_t size_ = 0;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* dropOldest_ = nullptr;
    sqlite3_stmt* formedBatch_ = nullptr;
    sqlite3_stmt* formBatch_ = nullptr;
    sqlite3_stmt* selectBatch_ = nullptr;
    sqlite3_stmt* removeBatch_ = nullptr;
};

}  // namespace platform
