/*
 * Keeps analytics events in a SQLite table and hands them out oldest first in batches. append()
 * inserts rows with a null batch, nextBatch() stamps an id on the oldest of them and reads them
 * back, and remove() deletes them once they are dealt with. Until that removal nextBatch() keeps
 * returning the same id. The statements prepared at opening are shared by these calls, so each use
 * must leave its statement reset. size_ mirrors the row count and changes only after a successful
 * write.
 */
#include "platform/analytics/analytics_queue.h"

#include <system_error>

#include "platform/store/move_aside.h"

namespace platform {

namespace {

// Ids grow with each insert and AUTOINCREMENT does not reuse them, so ordering by id is append
// order. The index covers just the rows already in a batch. IF NOT EXISTS lets an existing queue
// open with its events intact.
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, session TEXT NOT NULL,"
    " seq INTEGER NOT NULL, time INTEGER NOT NULL, name TEXT NOT NULL, batch TEXT);"
    "CREATE INDEX IF NOT EXISTS events_batch ON events(batch) WHERE batch IS NOT NULL;";

std::string textColumn(sqlite3_stmt* row, int column) {
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return chars ? std::string(chars, static_cast<size_t>(sqlite3_column_bytes(row, column))) : std::string();
}

/// Runs a statement that returns no rows and resets it.
bool step(sqlite3_stmt* statement) {
    // The result is kept before the reset. Clearing the bindings matters because text is bound
    // with SQLITE_STATIC, which leaves SQLite pointing at the caller's strings.
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

/// An open, checked database with the queue's table, or null with the cause in `reasonOut`.
sqlite3* openChecked(const std::string& name, std::string& reasonOut) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
            SQLITE_OK &&
        sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        // quick_check(1) stops at the first problem and gives the single row "ok" when it finds
        // none.
        sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &check, nullptr);
        const bool ok = check && sqlite3_step(check) == SQLITE_ROW && textColumn(check, 0) == "ok";
        sqlite3_finalize(check);
        if (ok) return db;
        reasonOut = "integrity check failed";
    } else {
        reasonOut = db ? sqlite3_errmsg(db) : "out of memory";
    }
    // SQLite usually returns a handle even when opening fails, so it has to be closed here;
    // closing null does nothing.
    sqlite3_close_v2(db);
    return nullptr;
}

}  // namespace

std::unique_ptr<AnalyticsQueue> AnalyticsQueue::open(const std::filesystem::path& file, Log& log,
                                                     int64_t cap) {
    sqlite3* db = nullptr;
    std::string reason;
    if (!file.empty()) {
        std::error_code ec;
        // An error here is ignored because the open that follows fails too and supplies the
        // reason.
        std::filesystem::create_directories(file.parent_path(), ec);
        db = openChecked(file.string(), reason);
        if (!db) {
            std::string moveReason;
            if (auto moved = moveAside(file, moveReason)) {
                log.error("analytics: the queue " + file.string() + " cannot be used (" + reason +
                          "); kept as " + moved->string() + ", a fresh queue started");
                db = openChecked(file.string(), reason);
            }
        }
        if (!db)
            log.error("analytics: no queue file (" + reason + "); events are kept in memory for this run");
    }
    // Reached with an empty path, without an error line, or after the file attempts failed.
    if (!db) db = openChecked(":memory:", reason);
    auto queue = std::unique_ptr<AnalyticsQueue>(new AnalyticsQueue(db, log, cap < 1 ? 1 : cap));
    queue->prepare();
    return queue;
}

AnalyticsQueue::AnalyticsQueue(sqlite3* db, Log& log, int64_t cap) : db_(db), log_(log), cap_(cap) {}

AnalyticsQueue::~AnalyticsQueue() {
    // Statements are finalized before the connection closes; finalizing one that is still null
    // does nothing.
    for (sqlite3_stmt* s : {insert_, dropOldest_, formedBatch_, formBatch_, selectBatch_, removeBatch_})
        sqlite3_finalize(s);
    sqlite3_close_v2(db_);
}

bool AnalyticsQueue::prepare() {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&insert_, "INSERT INTO events (session, seq, time, name) VALUES (?1, ?2, ?3, ?4)"},
        {&dropOldest_, "DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT ?1)"},
        {&formedBatch_, "SELECT batch FROM events WHERE batch IS NOT NULL ORDER BY id LIMIT 1"},
        {&formBatch_,
         "UPDATE events SET batch = ?1 WHERE id IN (SELECT id FROM events WHERE batch IS NULL ORDER BY id "
         "LIMIT ?2)"},
        {&selectBatch_, "SELECT session, seq, time, name FROM events WHERE batch = ?1 ORDER BY id"},
        {&removeBatch_, "DELETE FROM events WHERE batch = ?1"},
    };
    for (const auto& [slot, sql] : statements)
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr) != SQLITE_OK)
            return fail("cannot prepare the queue");
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db_, "SELECT COUNT(*) FROM events", -1, &count, nullptr);
    // The one full count; afterwards append() and remove() adjust size_ themselves.
    if (count && sqlite3_step(count) == SQLITE_ROW) size_ = sqlite3_column_int64(count, 0);
    sqlite3_finalize(count);
    return true;
}

bool AnalyticsQueue::fail(const char* what) {
    log_.error(std::string("analytics: ") + what + ": " + sqlite3_errmsg(db_));
    return false;
}

std::optional<int64_t> AnalyticsQueue::append(const std::vector<QueuedEvent>& events) {
    if (events.empty()) return 0;
    // IMMEDIATE takes the write lock up front, so a busy database fails here, before any row is
    // inserted.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        fail("cannot write the queue");
        return std::nullopt;
    }
    bool ok = true;
    for (const QueuedEvent& e : events) {
        sqlite3_bind_text(insert_, 1, e.session.data(), static_cast<int>(e.session.size()), SQLITE_STATIC);
        sqlite3_bind_int64(insert_, 2, e.seq);
        sqlite3_bind_int64(insert_, 3, e.timeMs);
        sqlite3_bind_text(insert_, 4, e.name.data(), static_cast<int>(e.name.size()), SQLITE_STATIC);
        if (!(ok = step(insert_))) break;
    }
    const int64_t total = size_ + static_cast<int64_t>(events.size());
    // With cap 100, 95 events waiting and 10 appended, total is 105, 5 are dropped and size_
    // becomes 100. New rows are inserted first, so an append larger than the cap loses its own
    // earliest events as well.
    const int64_t dropped = total > cap_ ? total - cap_ : 0;
    if (ok && dropped > 0) {
        sqlite3_bind_int64(dropOldest_, 1, dropped);
        ok = step(dropOldest_);
    }
    if (!ok || sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // The error is logged before ROLLBACK, which would replace SQLite's message.
        fail("cannot write the queue");
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return std::nullopt;
    }
    size_ = total - dropped;
    return dropped;
}

std::optional<QueuedBatch> AnalyticsQueue::nextBatch(int maxEvents, const std::string& newId) {
    if (size_ == 0) return std::nullopt;
    std::string id;
    // An id already on a row means a batch was formed and not removed, perhaps in an earlier run;
    // it goes first. The id is copied before the reset, which invalidates the column's text.
    if (sqlite3_step(formedBatch_) == SQLITE_ROW) id = textColumn(formedBatch_, 0);
    sqlite3_reset(formedBatch_);
    if (id.empty()) {
        // With 120 events and maxEvents 50, the oldest 50 get newId; the other 70 wait until this
        // batch is removed. newId must not repeat an id still in the table, or both groups would
        // be read and removed together.
        sqlite3_bind_text(formBatch_, 1, newId.data(), static_cast<int>(newId.size()), SQLITE_STATIC);
        sqlite3_bind_int(formBatch_, 2, maxEvents < 1 ? 1 : maxEvents);
        if (!step(formBatch_)) {
            fail("cannot form a batch");
            return std::nullopt;
        }
        id = newId;
    }
    return readBatch(id);
}

std::optional<QueuedBatch> AnalyticsQueue::readBatch(const std::string& id) {
    QueuedBatch batch{id, {}};
    sqlite3_bind_text(selectBatch_, 1, id.data(), static_cast<int>(id.size()), SQLITE_STATIC);
    int rc;
    // The columns come as session, seq, time, name, while QueuedEvent starts with name, hence
    // index 3 first.
    while ((rc = sqlite3_step(selectBatch_)) == SQLITE_ROW)
        batch.events.push_back({textColumn(selectBatch_, 3), textColumn(selectBatch_, 0),
                                sqlite3_column_int64(selectBatch_, 1),
                                sqlite3_column_int64(selectBatch_, 2)});
    sqlite3_reset(selectBatch_);
    sqlite3_clear_bindings(selectBatch_);
    // The loop also ends on an error, and a partly read batch must not be sent as if it were
    // whole.
    if (rc != SQLITE_DONE) {
        fail("cannot read a batch");
        return std::nullopt;
    }
    if (batch.events.empty()) return std::nullopt;
    return batch;
}

bool AnalyticsQueue::remove(const std::string& id) {
    sqlite3_bind_text(removeBatch_, 1, id.data(), static_cast<int>(id.size()), SQLITE_STATIC);
    if (!step(removeBatch_)) return fail("cannot remove a sent batch");
    // Counts the rows really deleted, since the cap in append() may have dropped part of this
    // batch meanwhile. An unknown id deletes nothing and still returns true.
    size_ -= sqlite3_changes(db_);
    return true;
}

}  // namespace platform
