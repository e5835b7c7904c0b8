#pragma once
// The collector's SQLite file: one row per accepted batch and one per event. A batch is stored
// in one transaction, so it is either there whole or not at all; a batch id that is already
// there is a duplicate and changes nothing. Every call is thread-safe (one connection, locked).

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tools/collector/batch_format.h"

namespace collector {

enum class StoreOutcome { Stored, Duplicate, Failed };

struct StoreResult {
    StoreOutcome outcome = StoreOutcome::Failed;
    std::string error;  ///< SQLite's message when Failed
};

/// How often one event name was stored.
struct NameCount {
    std::string name;
    int64_t count = 0;
};

/// Events whose time falls in [startMs, startMs + width).
struct TimeBucket {
    int64_t startMs = 0;
    int64_t count = 0;
};

struct StoreTotals {
    int64_t events = 0;
    int64_t batches = 0;
    int64_t sessions = 0;
    int64_t firstMs = 0;  ///< earliest event time; 0 when empty
    int64_t lastMs = 0;   ///< latest event time; 0 when empty
};

class EventStore {
  public:
    /// Opens or creates the file (WAL); nullptr with `error` set when that fails.
    static std::unique_ptr<EventStore> open(const std::string& path, std::string& error);
    ~EventStore();
    EventStore(const EventStore&) = delete;
    EventStore& operator=(const EventStore&) = delete;

    /// Stores `batch` whole, received at `receivedMs` (Unix milliseconds), or reports why not.
    StoreResult store(const Batch& batch, int64_t receivedMs);

    /// Every stored event name with its count, most frequent first, then by name.
    std::vector<NameCount> countsByName();
    /// Events per `widthMs` bucket of event time, oldest first; empty buckets are left out.
    std::vector<TimeBucket> countsOverTime(int64_t widthMs);
    StoreTotals totals();

  private:
    explicit EventStore(sqlite3* db) : db_(db) {}
    bool exec(const char* sql);

    std::mutex mutex_;
    sqlite3* db_;
    sqlite3_stmt* insertBatch_ = nullptr;
    sqlite3_stmt* insertEvent_ = nullptr;
};

}  // namespace collector
