#pragma once
// The SQLite file behind a KeyValueStore: opening and checking it, reading its rows once, and
// writing changed values in one transaction. One row per key: (key TEXT, type INTEGER, value), where
// an int is stored as an integer, a float as the integer of its 32-bit pattern, a text as text.

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/key_value_store.h"

namespace platform {

class StoreDatabase {
  public:
    using Rows = std::vector<std::pair<std::string, KeyValueStore::Value>>;
    /// One value to write: `value` must stay valid for the call.
    struct Change {
        std::string_view key;
        const KeyValueStore::Value* value;
    };

    /// Opens `file` (created when missing), checks it, creates the table in an empty database and
    /// appends every well-formed row to `rowsOut`; a row of an unknown type or with a bad value is
    /// skipped with an error line in `log`. Null when the file cannot be used, with the cause in
    /// `reasonOut`; the file has then been closed without being written to.
    static std::unique_ptr<StoreDatabase> open(const std::filesystem::path& file, Log& log, Rows& rowsOut,
                                               std::string& reasonOut);

    /// Inserts or replaces every change in one transaction. False with the cause in `reasonOut` when
    /// SQLite fails; the transaction is then rolled back and the file holds what it held before.
    bool write(const std::vector<Change>& changes, std::string& reasonOut);

  private:
    struct CloseDb {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };
    using Db = std::unique_ptr<sqlite3, CloseDb>;
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    explicit StoreDatabase(Db db) : db_(std::move(db)) {}
    bool prepare(std::string& reasonOut);
    bool load(const std::filesystem::path& file, Log& log, Rows& rowsOut, std::string& reasonOut);
    bool run(sqlite3_stmt* statement, std::string& reasonOut);

    Db db_;  // declared first: the statements are finalized before the connection closes
    Statement begin_;
    Statement insert_;
    Statement commit_;
    Statement rollback_;
};

}  // namespace platform
