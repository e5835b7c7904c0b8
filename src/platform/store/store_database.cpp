#include "platform/store/store_database.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <thread>
#include <tuple>

namespace platform {

namespace {

// Type codes of the "type" column; they are part of the file format, never renumber them.
constexpr int64_t kIntCode = 1;
constexpr int64_t kFloatCode = 2;
constexpr int64_t kTextCode = 3;

using Clock = std::chrono::steady_clock;
// A frame's commit waits little for another writer: it stalls the game, and is simply tried later.
constexpr auto kCommitWait = std::chrono::milliseconds(100);
// The smallest SQLite page: a shorter file holds no database.
constexpr std::uintmax_t kSmallestDatabase = 512;

constexpr const char* kCreateTable =
    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

// Records SQLite's last error on `db`; only "not a database" and "corrupt" say the file is broken.
bool fail(sqlite3* db, StoreProblem& problemOut) {
    problemOut.reason = sqlite3_errmsg(db);
    const int code = sqlite3_errcode(db);
    problemOut.broken = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
    return false;
}

bool failBroken(std::string reason, StoreProblem& problemOut) {
    problemOut.reason = std::move(reason);
    problemOut.broken = true;
    return false;
}

// Column `column` of the current row as bytes; "" for NULL.
std::string columnText(sqlite3_stmt* row, int column) {
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return chars ? std::string(chars, static_cast<size_t>(sqlite3_column_bytes(row, column))) : std::string();
}

// A prepared statement, or null with the cause in problemOut.
sqlite3_stmt* prepareRaw(sqlite3* db, const char* sql, StoreProblem& problemOut) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        fail(db, problemOut);
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

bool exec(sqlite3* db, const char* sql, StoreProblem& problemOut) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK || fail(db, problemOut);
}

// The text of the first column of the first row of `sql`; nullopt with problemOut on an error.
std::optional<std::string> firstText(sqlite3* db, const char* sql, StoreProblem& problemOut) {
    sqlite3_stmt* statement = prepareRaw(db, sql, problemOut);
    if (!statement) return std::nullopt;
    std::optional<std::string> text;
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        text = columnText(statement, 0);
    } else if (rc == SQLITE_DONE) {
        text = "";
    } else {
        fail(db, problemOut);
    }
    sqlite3_finalize(statement);
    return text;
}

// Reads through the whole file, so a damaged page is found now and not at some later commit.
bool checkIntegrity(sqlite3* db, StoreProblem& problemOut) {
    const auto verdict = firstText(db, "PRAGMA quick_check(1)", problemOut);
    if (!verdict) return false;
    if (*verdict == "ok") return true;
    std::string reason = "integrity check failed: " + *verdict;
    std::replace(reason.begin(), reason.end(), '\n', ' ');  // one log line
    return failBroken(std::move(reason), problemOut);
}

// Accepts a database with no tables (emptyOut) or with exactly our one table.
bool checkShape(sqlite3* db, bool& emptyOut, StoreProblem& problemOut) {
    sqlite3_stmt* tables = prepareRaw(
        db, "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name <> 'kv'", problemOut);
    if (!tables) return false;
    const int rc = sqlite3_step(tables);
    if (rc == SQLITE_ROW)
        failBroken("unexpected table '" + columnText(tables, 0) + "'", problemOut);
    else if (rc != SQLITE_DONE)
        fail(db, problemOut);
    sqlite3_finalize(tables);
    if (rc != SQLITE_DONE) return false;

    using Column = std::tuple<std::string, std::string, int>;  // name, declared type, primary-key rank
    const std::vector<Column> expected = {{"key", "TEXT", 1}, {"type", "INTEGER", 0}, {"value", "", 0}};
    sqlite3_stmt* info =
        prepareRaw(db, "SELECT name, type, pk FROM pragma_table_info('kv') ORDER BY cid", problemOut);
    if (!info) return false;
    std::vector<Column> columns;
    int step = SQLITE_OK;
    while ((step = sqlite3_step(info)) == SQLITE_ROW)
        columns.emplace_back(columnText(info, 0), columnText(info, 1), sqlite3_column_int(info, 2));
    if (step != SQLITE_DONE) fail(db, problemOut);
    sqlite3_finalize(info);
    if (step != SQLITE_DONE) return false;

    emptyOut = columns.empty();
    if (emptyOut || columns == expected) return true;
    return failBroken("table 'kv' has columns of another shape", problemOut);
}

bool useWal(sqlite3* db, StoreProblem& problemOut) {
    const auto mode = firstText(db, "PRAGMA journal_mode=WAL", problemOut);
    if (!mode) return false;
    if (*mode == "wal") return true;
    problemOut = {"cannot switch to WAL (journal mode stays '" + *mode + "')", false};
    return false;
}

// The value of one row, or nullopt with the cause in whyOut.
std::optional<KeyValueStore::Value> decode(sqlite3_stmt* row, std::string& whyOut) {
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
        whyOut = "type code is not an integer";
        return std::nullopt;
    }
    const int64_t code = sqlite3_column_int64(row, 1);
    const int valueType = sqlite3_column_type(row, 2);
    const int64_t number = sqlite3_column_int64(row, 2);
    if (code == kIntCode) {
        if (valueType == SQLITE_INTEGER && number >= std::numeric_limits<int32_t>::min() &&
            number <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(number);
        whyOut = "int value is not a 32-bit integer";
    } else if (code == kFloatCode) {
        if (valueType == SQLITE_INTEGER && number >= 0 && number <= std::numeric_limits<uint32_t>::max())
            return std::bit_cast<float>(static_cast<uint32_t>(number));
        whyOut = "float value is not a 32-bit pattern";
    } else if (code == kTextCode) {
        if (valueType == SQLITE_TEXT) return columnText(row, 2);
        whyOut = "text value is not text";
    } else {
        whyOut = "unknown type code " + std::to_string(code);
    }
    return std::nullopt;
}

// Appends every well-formed row of the kv table to rowsOut; bad rows are skipped with an error line.
bool loadRows(sqlite3* db, const std::filesystem::path& file, Log& log, StoreDatabase::Rows& rowsOut,
              StoreProblem& problemOut) {
    sqlite3_stmt* raw = prepareRaw(db, "SELECT key, type, value FROM kv", problemOut);
    if (!raw) return false;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> select(raw, sqlite3_finalize);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        if (sqlite3_column_type(raw, 0) != SQLITE_TEXT) {
            log.error("save store " + file.string() + ": skipped a row whose key is not text");
            continue;
        }
        std::string key = columnText(raw, 0);
        std::string why;
        if (auto value = decode(raw, why))
            rowsOut.emplace_back(std::move(key), std::move(*value));
        else
            log.error("save store " + file.string() + ": skipped key '" + key + "': " + why);
    }
    return rc == SQLITE_DONE || fail(db, problemOut);
}

std::uintmax_t sizeOf(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    return ec ? 0 : size;
}

// A file too short for a database; one whose log still holds its first pages is not.
bool tooShort(const std::filesystem::path& file, std::uintmax_t& sizeOut) {
    sizeOut = sizeOf(file);
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) && sizeOut < kSmallestDatabase &&
           sizeOf(file.string() + "-wal") == 0;
}

// "file:" URI of `file` with every byte outside the unreserved set escaped.
std::string fileUri(const std::filesystem::path& file) {
    static const char* kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : std::filesystem::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

// Waits for other connections' locks until the deadline `until` points at, however often SQLite
// asks: its own busy timeout counts each lock attempt afresh, and some statements retry a lock
// without end while another process holds the file exclusively.
int waitWhileBusy(void* until, int) {
    if (Clock::now() >= *static_cast<const Clock::time_point*>(until)) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return 1;
}

// Opens `name` with `flags`; with `until`, waits for other connections' locks until that deadline,
// else not at all. The connection is closed again when the result goes.
std::unique_ptr<sqlite3, int (*)(sqlite3*)> connect(const std::string& name, int flags,
                                                    const Clock::time_point* until,
                                                    StoreProblem& problemOut) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
    if (rc != SQLITE_OK) {
        if (raw)
            fail(raw, problemOut);
        else
            problemOut = {"out of memory", false};
        db.reset();
    } else {
        if (until) sqlite3_busy_handler(raw, waitWhileBusy, const_cast<Clock::time_point*>(until));
    }
    return db;
}

}  // namespace

std::unique_ptr<StoreDatabase> StoreDatabase::open(const std::filesystem::path& file,
                                                   std::chrono::milliseconds wait, Log& log, Rows& rowsOut,
                                                   StoreProblem& problemOut) {
    rowsOut.clear();
    if (std::uintmax_t size = 0; tooShort(file, size)) {
        failBroken("the file is " + std::to_string(size) + " bytes long, too short for a database",
                   problemOut);
        return nullptr;
    }
    std::unique_ptr<StoreDatabase> store(new StoreDatabase());
    store->waitUntil_ = Clock::now() + wait;
    auto connection = connect(file.string(), SQLITE_OPEN_READWRITE, &store->waitUntil_, problemOut);
    if (!connection) return nullptr;
    sqlite3* raw = connection.release();
    store->db_.reset(raw);
    bool empty = false;
    if (sqlite3_db_readonly(raw, "main") == 1) {
        problemOut = {"the file is read-only", false};
    } else if (checkIntegrity(raw, problemOut) && checkShape(raw, empty, problemOut) &&
               // Checks come before anything that writes, so a rejected file keeps its bytes.
               useWal(raw, problemOut) && exec(raw, "PRAGMA synchronous=NORMAL", problemOut) &&
               (!empty || exec(raw, kCreateTable, problemOut)) && store->prepare(problemOut) &&
               loadRows(raw, file, log, rowsOut, problemOut)) {
        return store;
    }
    // Closing would otherwise fold a WAL into the rejected file; it is moved aside as it is.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    rowsOut.clear();
    return nullptr;
}

bool StoreDatabase::readRows(const std::filesystem::path& file, Log& log, Rows& rowsOut) {
    rowsOut.clear();
    StoreProblem problem;
    // A plain reading is needed only to see a log left beside the file, and it may leave a
    // shared-memory file behind; otherwise an immutable reading touches nothing but the file.
    std::vector<std::pair<std::string, int>> ways;
    if (sizeOf(file.string() + "-wal") > 0) ways.emplace_back(file.string(), SQLITE_OPEN_READONLY);
    ways.emplace_back(fileUri(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    for (const auto& [name, flags] : ways) {
        auto db = connect(name, flags, nullptr, problem);  // the normal open has waited already
        if (db && loadRows(db.get(), file, log, rowsOut, problem)) return true;
        rowsOut.clear();
    }
    return false;
}

bool StoreDatabase::create(const std::filesystem::path& file, StoreProblem& problemOut) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return true;
    const std::filesystem::path temp = file.string() + ".new-" + std::to_string(getpid());
    std::filesystem::remove(temp, ec);
    bool made = false;
    {
        auto db = connect(temp.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr, problemOut);
        made = db && useWal(db.get(), problemOut) && exec(db.get(), kCreateTable, problemOut);
    }  // closing checkpoints the log into the file and removes it
    if (made && link(temp.c_str(), file.c_str()) != 0 && errno != EEXIST) {
        problemOut = {"cannot link " + temp.string() + " to " + file.string() + ": " + std::strerror(errno),
                      false};
        made = false;
    }
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(temp.string() + suffix, ec);
    return made;
}

bool StoreDatabase::prepare(StoreProblem& problemOut) {
    sqlite3* db = db_.get();
    begin_.reset(prepareRaw(db, "BEGIN IMMEDIATE", problemOut));
    insert_.reset(
        prepareRaw(db, "INSERT OR REPLACE INTO kv (key, type, value) VALUES (?1, ?2, ?3)", problemOut));
    commit_.reset(prepareRaw(db, "COMMIT", problemOut));
    rollback_.reset(prepareRaw(db, "ROLLBACK", problemOut));
    return begin_ && insert_ && commit_ && rollback_;
}

bool StoreDatabase::run(sqlite3_stmt* statement, StoreProblem& problemOut) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE || fail(db_.get(), problemOut);
}

bool StoreDatabase::write(const std::vector<Change>& changes, StoreProblem& problemOut) {
    waitUntil_ = Clock::now() + kCommitWait;
    if (!run(begin_.get(), problemOut)) return false;
    bool written = true;
    for (const auto& change : changes) {
        sqlite3_stmt* insert = insert_.get();
        sqlite3_bind_text(insert, 1, change.key.data(), static_cast<int>(change.key.size()), SQLITE_STATIC);
        if (const auto* number = std::get_if<int32_t>(change.value)) {
            sqlite3_bind_int64(insert, 2, kIntCode);
            sqlite3_bind_int64(insert, 3, *number);
        } else if (const auto* real = std::get_if<float>(change.value)) {
            sqlite3_bind_int64(insert, 2, kFloatCode);
            sqlite3_bind_int64(insert, 3, std::bit_cast<uint32_t>(*real));
        } else {
            const auto& text = std::get<std::string>(*change.value);
            sqlite3_bind_int64(insert, 2, kTextCode);
            sqlite3_bind_text(insert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        written = run(insert, problemOut);
        if (!written) break;
    }
    if (written && run(commit_.get(), problemOut)) return true;
    StoreProblem ignored;
    if (sqlite3_get_autocommit(db_.get()) == 0) run(rollback_.get(), ignored);
    return false;
}

}  // namespace platform
