/*
 * Keeps batches and their events in two SQLite tables and answers the counting queries over them.
 * open prepares the connection, the schema and two insert statements, which store then reuses for
 * each batch inside one transaction. The connection and both statements are shared by all callers,
 * so the public calls on an open store hold the mutex from start to end. Readers go through
 * eachRow, which prepares and finalizes a statement of its own for each query.
 */
#include "tools/collector/event_store.h"

#include <algorithm>

namespace collector {
namespace {

// The batch row goes in first: its primary key is what makes a resend a no-op.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS batches(
  id TEXT PRIMARY KEY,
  received_ms INTEGER NOT NULL,
  events INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS events(
  batch TEXT NOT NULL REFERENCES batches(id),
  name TEXT NOT NULL,
  session TEXT NOT NULL,
  seq INTEGER NOT NULL,
  time_ms INTEGER NOT NULL,
  params TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS events_by_name ON events(name);
)sql";

// Runs a read-only query, handing each row to `row`.
template <typename Row>
void eachRow(sqlite3* db, const char* sql, int64_t bind, Row&& row) {
    sqlite3_stmt* stmt = nullptr;
    // A query that cannot be prepared hands over no rows, so the caller's result keeps its initial
    // value.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return;
    // The one bind value is used only if the SQL has a parameter; queries without one pass 0.
    if (sqlite3_bind_parameter_count(stmt) > 0) sqlite3_bind_int64(stmt, 1, bind);
    while (sqlite3_step(stmt) == SQLITE_ROW) row(stmt);
    sqlite3_finalize(stmt);
}

void bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    // SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so the string must live
    // until the statement has been stepped. The batch passed to store() does, and each later
    // insert binds fresh values before its step.
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

std::unique_ptr<EventStore> EventStore::open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // A failed open can still leave a handle, which holds the message and has to be closed;
        // the text is copied first.
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    // From here the store owns the handle, so a failure below cleans up through the destructor.
    // Finalizing a statement still null does nothing.
    std::unique_ptr<EventStore> store(new EventStore(db));
    // A batch answered "stored" is on disk: the game deletes its copy on that answer.
    if (!store->exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA busy_timeout=5000;") ||
        !store->exec(kSchema) ||
        sqlite3_prepare_v2(db, "INSERT INTO batches(id, received_ms, events) VALUES(?1, ?2, ?3)", -1,
                           &store->insertBatch_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "INSERT INTO events(batch, name, session, seq, time_ms, params) "
                           "VALUES(?1, ?2, ?3, ?4, ?5, ?6)",
                           -1, &store->insertEvent_, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return nullptr;
    }
    return store;
}

EventStore::~EventStore() {
    // Statements go before the connection, because sqlite3_close refuses to close while one is
    // still open.
    sqlite3_finalize(insertBatch_);
    sqlite3_finalize(insertEvent_);
    sqlite3_close(db_);
}

bool EventStore::exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

StoreResult EventStore::store(const Batch& batch, int64_t receivedMs) {
    std::lock_guard lock(mutex_);
    // IMMEDIATE takes the write lock at the start, so waiting for another connection happens here,
    // within the busy timeout, and not halfway through the inserts.
    if (!exec("BEGIN IMMEDIATE")) return {StoreOutcome::Failed, sqlite3_errmsg(db_)};
    const auto fail = [this](StoreOutcome outcome) {
        // The message is copied before the rollback, which would replace it.
        StoreResult result{outcome, outcome == StoreOutcome::Failed ? sqlite3_errmsg(db_) : ""};
        exec("ROLLBACK");
        return result;
    };
    bindText(insertBatch_, 1, batch.id);
    sqlite3_bind_int64(insertBatch_, 2, receivedMs);
    sqlite3_bind_int64(insertBatch_, 3, static_cast<int64_t>(batch.events.size()));
    const int rc = sqlite3_step(insertBatch_);
    // Resetting at once frees the statement for the next batch and lets the transaction end; the
    // step's result is already saved in rc.
    sqlite3_reset(insertBatch_);
    // The id is the only value here that can break a constraint, so this code means the batch is
    // already stored.
    if (rc == SQLITE_CONSTRAINT) return fail(StoreOutcome::Duplicate);
    if (rc != SQLITE_DONE) return fail(StoreOutcome::Failed);
    for (const auto& event : batch.events) {
        bindText(insertEvent_, 1, batch.id);
        bindText(insertEvent_, 2, event.name);
        bindText(insertEvent_, 3, event.session);
        sqlite3_bind_int64(insertEvent_, 4, event.seq);
        sqlite3_bind_int64(insertEvent_, 5, event.timeMs);
        bindText(insertEvent_, 6, event.params);
        const int step = sqlite3_step(insertEvent_);
        sqlite3_reset(insertEvent_);
        // The rollback removes the batch row as well, so a later resend is stored afresh and not
        // taken for a duplicate.
        if (step != SQLITE_DONE) return fail(StoreOutcome::Failed);
    }
    if (!exec("COMMIT")) return fail(StoreOutcome::Failed);
    return {StoreOutcome::Stored, {}};
}

std::vector<NameCount> EventStore::countsByName() {
    std::lock_guard lock(mutex_);
    std::vector<NameCount> out;
    eachRow(db_, "SELECT name, COUNT(*) AS n FROM events GROUP BY name ORDER BY n DESC, name", 0,
            [&](sqlite3_stmt* s) {
                // SQLite's text pointer is valid only until the next step; building the
                // std::string copies it.
                out.push_back(
                    {reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), sqlite3_column_int64(s, 1)});
            });
    return out;
}

std::vector<TimeBucket> EventStore::countsOverTime(int64_t widthMs) {
    std::lock_guard lock(mutex_);
    std::vector<TimeBucket> out;
    // Integer division numbers the buckets from the Unix epoch, not from the first event: with a
    // width of 60000, time 125000 falls in bucket 2, which starts at 120000.
    eachRow(db_, "SELECT time_ms / ?1 AS b, COUNT(*) FROM events GROUP BY b ORDER BY b",
            std::max<int64_t>(widthMs, 1), [&](sqlite3_stmt* s) {
                out.push_back({sqlite3_column_int64(s, 0) * widthMs, sqlite3_column_int64(s, 1)});
            });
    return out;
}

StoreTotals EventStore::totals() {
    std::lock_guard lock(mutex_);
    StoreTotals out;
    // MIN and MAX over no rows give NULL, which IFNULL turns into the 0 that stands for an empty
    // store.
    eachRow(db_,
            "SELECT COUNT(*), COUNT(DISTINCT session), IFNULL(MIN(time_ms), 0), "
            "IFNULL(MAX(time_ms), 0) FROM events",
            0, [&](sqlite3_stmt* s) {
                out.events = sqlite3_column_int64(s, 0);
                out.sessions = sqlite3_column_int64(s, 1);
                out.firstMs = sqlite3_column_int64(s, 2);
                out.lastMs = sqlite3_column_int64(s, 3);
            });
    eachRow(db_, "SELECT COUNT(*) FROM batches", 0,
            [&](sqlite3_stmt* s) { out.batches = sqlite3_column_int64(s, 0); });
    return out;
}

}  // namespace collector
