#pragma once
// The SQLite file behind a KeyValueStore: creating, opening and checking it, reading its rows once,
// and writing changed values in one transaction. One row per key: (key TEXT, type INTEGER, value),
// where an int is stored as an integer, a float as the integer of its 32-bit pattern, a text as text.

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/key_value_store.h"

namespace platform {

/// Why a file could not be used. A broken file (not a database, damaged, of another shape, or too
/// short to be one) is never going to work; anything else (locked, busy, read-only, disk full, an
/// I/O error) may pass, so the file is left exactly as it is.
struct StoreProblem {
    std::string reason;   ///< one line, for the log
    bool broken = false;  ///< true only when the file itself is unusable
};

class StoreDatabase {
  public:
    using Rows = std::vector<std::pair<std::string, KeyValueStore::Value>>;
    /// One value to write: `value` must stay valid for the call.
    struct Change {
        std::string_view key;
        const KeyValueStore::Value* value;
    };

    /// Opens the existing `file` for reading and writing, waiting up to `wait` for other connections'
    /// locks (SQLite's busy timeout), checks it and appends every well-formed row to `rowsOut`; a row of an
    /// unknown type or with a bad value is skipped with an error line in `log`. Null when the file cannot be
    /// used, with the cause in `problemOut`; the file has then been closed without being written to.
    static std::unique_ptr<StoreDatabase> open(const std::filesystem::path& file,
                                               std::chrono::milliseconds wait, Log& log, Rows& rowsOut,
                                               StoreProblem& problemOut);
    /// Reads the rows of `file` without writing to it or creating anything beside it (a read-only
    /// file or folder, a locked or full disk). False, with `rowsOut` empty, when nothing can be read.
    static bool readRows(const std::filesystem::path& file, Log& log, Rows& rowsOut);
    /// Creates an empty store at `file` when there is none: it is built under a temporary name and
    /// linked into place only while the name is free, so no other process ever sees a half-made file.
    /// True when `file` exists afterwards (made here or by someone else); false with the cause.
    static bool create(const std::filesystem::path& file, StoreProblem& problemOut);

    /// Inserts or replaces every change in one transaction, waiting up to 0.1 s for another writer.
    /// False with the cause in `problemOut` when SQLite fails; the transaction is then rolled back
    /// and the file holds what it held before.
    bool write(const std::vector<Change>& changes, StoreProblem& problemOut);

  private:
    struct CloseDb {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };
    using Db = std::unique_ptr<sqlite3, CloseDb>;
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    StoreDatabase() = default;
    bool prepare(StoreProblem& problemOut);
    bool run(sqlite3_stmt* statement, StoreProblem& problemOut);

    // How long SQLite may wait for other connections' locks, now: the connection's busy handler reads it.
    std::chrono::steady_clock::time_point waitUntil_;
    Db db_;  // declared first: the statements are finalized before the connection closes
    Statement begin_;
    Statement insert_;
    Statement commit_;
    Statement rollback_;
};

}  // namespace platform
