#include "platform/store/store_database.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <tuple>

namespace platform {

namespace {

// Type codes of the "type" column; they are part of the file format, never renumber them.
constexpr int64_t kIntCode = 1;
constexpr int64_t kFloatCode = 2;
constexpr int64_t kTextCode = 3;

constexpr const char* kCreateTable =
    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

std::string errorOf(sqlite3* db) {
    return sqlite3_errmsg(db);
}

// Column `column` of the current row as bytes; "" for NULL.
std::string columnText(sqlite3_stmt* row, int column) {
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return chars ? std::string(chars, static_cast<size_t>(sqlite3_column_bytes(row, column))) : std::string();
}

// A prepared statement, or null with the cause in reasonOut.
sqlite3_stmt* prepareRaw(sqlite3* db, const char* sql, std::string& reasonOut) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        reasonOut = errorOf(db);
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

bool exec(sqlite3* db, const char* sql, std::string& reasonOut) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    reasonOut = errorOf(db);
    return false;
}

// The text of the first column of the first row of `sql`; nullopt with reasonOut on an error.
std::optional<std::string> firstText(sqlite3* db, const char* sql, std::string& reasonOut) {
    sqlite3_stmt* statement = prepareRaw(db, sql, reasonOut);
    if (!statement) return std::nullopt;
    std::optional<std::string> text;
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        text = columnText(statement, 0);
    } else if (rc == SQLITE_DONE) {
        text = "";
    } else {
        reasonOut = errorOf(db);
    }
    sqlite3_finalize(statement);
    return text;
}

// Reads through the whole file, so a damaged page is found now and not at some later commit.
bool checkIntegrity(sqlite3* db, std::string& reasonOut) {
    const auto verdict = firstText(db, "PRAGMA quick_check(1)", reasonOut);
    if (!verdict) return false;
    if (*verdict == "ok") return true;
    reasonOut = "integrity check failed: " + *verdict;
    std::replace(reasonOut.begin(), reasonOut.end(), '\n', ' ');  // one log line
    return false;
}

// Accepts a database with no tables (emptyOut) or with exactly our one table.
bool checkShape(sqlite3* db, bool& emptyOut, std::string& reasonOut) {
    sqlite3_stmt* tables = prepareRaw(
        db, "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name <> 'kv'", reasonOut);
    if (!tables) return false;
    const int rc = sqlite3_step(tables);
    if (rc == SQLITE_ROW)
        reasonOut = "unexpected table '" + columnText(tables, 0) + "'";
    else if (rc != SQLITE_DONE)
        reasonOut = errorOf(db);
    sqlite3_finalize(tables);
    if (rc != SQLITE_DONE) return false;

    using Column = std::tuple<std::string, std::string, int>;  // name, declared type, primary-key rank
    const std::vector<Column> expected = {{"key", "TEXT", 1}, {"type", "INTEGER", 0}, {"value", "", 0}};
    sqlite3_stmt* info =
        prepareRaw(db, "SELECT name, type, pk FROM pragma_table_info('kv') ORDER BY cid", reasonOut);
    if (!info) return false;
    std::vector<Column> columns;
    int step = SQLITE_OK;
    while ((step = sqlite3_step(info)) == SQLITE_ROW)
        columns.emplace_back(columnText(info, 0), columnText(info, 1), sqlite3_column_int(info, 2));
    if (step != SQLITE_DONE) reasonOut = errorOf(db);
    sqlite3_finalize(info);
    if (step != SQLITE_DONE) return false;

    emptyOut = columns.empty();
    if (emptyOut || columns == expected) return true;
    reasonOut = "table 'kv' has columns of another shape";
    return false;
}

bool useWal(sqlite3* db, std::string& reasonOut) {
    const auto mode = firstText(db, "PRAGMA journal_mode=WAL", reasonOut);
    if (!mode) return false;
    if (*mode == "wal") return true;
    reasonOut = "cannot switch to WAL (journal mode stays '" + *mode + "')";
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

}  // namespace

std::unique_ptr<StoreDatabase> StoreDatabase::open(const std::filesystem::path& file, Log& log, Rows& rowsOut,
                                                   std::string& reasonOut) {
    rowsOut.clear();
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<StoreDatabase> store(new StoreDatabase(Db(raw)));
    if (rc != SQLITE_OK) {
        reasonOut = raw ? errorOf(raw) : "out of memory";
    } else if (sqlite3_db_readonly(raw, "main") == 1) {
        reasonOut = "the file is read-only";
    } else {
        bool empty = false;
        // Checks come before anything that writes, so a rejected file keeps its bytes.
        if (checkIntegrity(raw, reasonOut) && checkShape(raw, empty, reasonOut) && useWal(raw, reasonOut) &&
            exec(raw, "PRAGMA synchronous=NORMAL", reasonOut) &&
            (!empty || exec(raw, kCreateTable, reasonOut)) && store->prepare(reasonOut) &&
            store->load(file, log, rowsOut, reasonOut))
            return store;
    }
    // Closing would otherwise fold a WAL into the rejected file; it is moved aside as it is.
    if (raw) sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    rowsOut.clear();
    return nullptr;
}

bool StoreDatabase::prepare(std::string& reasonOut) {
    sqlite3* db = db_.get();
    begin_.reset(prepareRaw(db, "BEGIN IMMEDIATE", reasonOut));
    insert_.reset(
        prepareRaw(db, "INSERT OR REPLACE INTO kv (key, type, value) VALUES (?1, ?2, ?3)", reasonOut));
    commit_.reset(prepareRaw(db, "COMMIT", reasonOut));
    rollback_.reset(prepareRaw(db, "ROLLBACK", reasonOut));
    return begin_ && insert_ && commit_ && rollback_;
}

bool StoreDatabase::load(const std::filesystem::path& file, Log& log, Rows& rowsOut, std::string& reasonOut) {
    Statement select(prepareRaw(db_.get(), "SELECT key, type, value FROM kv", reasonOut));
    if (!select) return false;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(select.get(), 0) != SQLITE_TEXT) {
            log.error("save store " + file.string() + ": skipped a row whose key is not text");
            continue;
        }
        std::string key = columnText(select.get(), 0);
        std::string why;
        if (auto value = decode(select.get(), why))
            rowsOut.emplace_back(std::move(key), std::move(*value));
        else
            log.error("save store " + file.string() + ": skipped key '" + key + "': " + why);
    }
    if (rc == SQLITE_DONE) return true;
    reasonOut = errorOf(db_.get());
    return false;
}

bool StoreDatabase::run(sqlite3_stmt* statement, std::string& reasonOut) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc == SQLITE_DONE) return true;
    reasonOut = errorOf(db_.get());
    return false;
}

bool StoreDatabase::write(const std::vector<Change>& changes, std::string& reasonOut) {
    if (!run(begin_.get(), reasonOut)) return false;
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
        written = run(insert, reasonOut);
        if (!written) break;
    }
    if (written && run(commit_.get(), reasonOut)) return true;
    std::string ignored;
    if (sqlite3_get_autocommit(db_.get()) == 0) run(rollback_.get(), ignored);
    return false;
}

}  // namespace platform
