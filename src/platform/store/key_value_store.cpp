/*
 * Keeps typed values in memory and writes the changed ones to a database file in batches. Reads
 * are answered from the map alone; a set queues a pointer to the changed entry, and a commit hands
 * the whole queue to the database, emptying it only on success. When the file cannot be used, the
 * store goes on in memory and later commits try to connect again. With an empty path nothing is
 * written and commits succeed at once.
 */
#include "platform/store/key_value_store.h"

#include <algorithm>
#include <bit>
#include <system_error>

#include "platform/store/move_aside.h"
#include "platform/store/store_database.h"

namespace platform {

namespace {

// Same type and same bits: floats compare by pattern, so -0.0f and NaN payloads count as changes.
bool identical(const KeyValueStore::Value& a, const KeyValueStore::Value& b) {
    // A key going from int 1 to float 1.0f counts as changed. Equal indices also mean that
    // std::get<float>(b) below cannot throw.
    if (a.index() != b.index()) return false;
    if (const auto* real = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*real) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

constexpr int kLongestWait = 64;  // tryCommit calls between attempts, at most
// Another process's open, checkpoint or commit is waited for this long at the start, and for a far
// shorter time when a later commit tries the file again (that wait stalls a frame).
constexpr std::chrono::milliseconds kOpenWait{3000};
constexpr std::chrono::milliseconds kRetryWait{100};

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::filesystem::path& file, Log& log) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (const auto earlier = movedAsideEarlier(file); !earlier.empty())
        log.info("save store " + file.string() + ": " + std::to_string(earlier.size()) +
                 " earlier unusable store file(s) kept beside it, the newest " + earlier.back().string() +
                 "; they may hold older progress");

    std::unique_ptr<KeyValueStore> store(new KeyValueStore(file, &log));
    StoreDatabase::Rows rows;
    StoreProblem problem;
    if (!store->connect(kOpenWait, rows, problem)) {
        // A broken file kept in place (another process has it open) holds nothing to overwrite.
        if (problem.broken || !std::filesystem::exists(file, ec) ||
            StoreDatabase::readRows(file, log, rows)) {
            log.error("save store " + file.string() + " cannot be used now (" + problem.reason +
                      "); running from memory only with the " + std::to_string(rows.size()) +
                      " values it could read, and writing changes to it once it can be used");
        } else {
            // Changes made without its values would overwrite them: the file is left alone for this run.
            store->file_.clear();
            log.error("save store " + file.string() + " cannot be read (" + problem.reason +
                      "); running from memory only and leaving the file as it is");
        }
    }
    // Loaded values bypass set, so they are not queued to be written back to the file they came
    // from.
    for (auto& [key, value] : rows) store->values_.try_emplace(std::move(key), Slot{std::move(value)});
    return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::inMemory() {
    return std::unique_ptr<KeyValueStore>(new KeyValueStore({}, nullptr));
}

KeyValueStore::KeyValueStore(std::filesystem::path file, Log* log) : file_(std::move(file)), log_(log) {}

// Only a broken file is moved aside and replaced; one that is merely busy stays where it is.
// Success is told by the return value alone, since problemOut also holds text after a replacement
// that worked.
bool KeyValueStore::connect(std::chrono::milliseconds wait, StoreDatabase::Rows& rowsOut,
                            StoreProblem& problemOut) {
    if (StoreDatabase::create(file_, problemOut))
        db_ = StoreDatabase::open(file_, wait, *log_, rowsOut, problemOut);
    if (db_ || !problemOut.broken) return db_ != nullptr;

    std::string moveReason;
    const auto moved = moveAside(file_, moveReason);
    if (!moved) {
        // The broken flag stays set, so open keeps the path and a later commit can try the file
        // again.
        problemOut.reason += "; not moved aside: " + moveReason;
        return false;
    }
    log_->error("save store " + file_.string() + " cannot be used (" + problemOut.reason + "); moved it to " +
                moved->string() + " and started a fresh store");
    StoreProblem fresh;
    if (StoreDatabase::create(file_, fresh)) db_ = StoreDatabase::open(file_, wait, *log_, rowsOut, fresh);
    problemOut = {"a fresh store cannot be made: " + fresh.reason, false};
    return db_ != nullptr;
}

KeyValueStore::~KeyValueStore() {
    // Calls commit rather than tryCommit, so that a remaining wait_ count cannot skip this last
    // attempt.
    commit();
}

// The pointer leads into the map, so a later set of the same key changes the value behind it.
const KeyValueStore::Value* KeyValueStore::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second.value;
}

int32_t KeyValueStore::getInt(std::string_view key) const {
    // get_if gives null for a null pointer as well as for another type, so a missing key and a key
    // holding 2.0f both read as 0; nothing is converted.
    const auto* number = std::get_if<int32_t>(find(key));
    return number ? *number : 0;
}

float KeyValueStore::getFloat(std::string_view key) const {
    const auto* real = std::get_if<float>(find(key));
    return real ? *real : 0.0f;
}

std::string KeyValueStore::getString(std::string_view key) const {
    const auto* text = std::get_if<std::string>(find(key));
    return text ? *text : std::string();
}

bool KeyValueStore::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

std::optional<KeyValueStore::Value> KeyValueStore::get(std::string_view key) const {
    const auto* value = find(key);
    return value ? std::optional<Value>(*value) : std::nullopt;
}

std::vector<std::pair<std::string, KeyValueStore::Value>> KeyValueStore::entries() const {
    std::vector<std::pair<std::string, Value>> all;
    all.reserve(values_.size());
    for (const auto& [key, slot] : values_) all.emplace_back(key, slot.value);
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return all;
}

void KeyValueStore::setInt(std::string_view key, int32_t value) {
    set(key, value);
}
void KeyValueStore::setFloat(std::string_view key, float value) {
    set(key, value);
}
void KeyValueStore::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

// Setting an identical value returns before queueing and costs no write. A changed key is queued
// once however often it changes: after 1, 2 and 3 the commit writes only 3, because the queue
// points to the live entry.
void KeyValueStore::set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), Slot{std::move(value)}).first;
    } else if (identical(it->second.value, value)) {
        return;
    } else {
        it->second.value = std::move(value);
    }
    if (!it->second.pending) {
        it->second.pending = true;
        // This address is used at the next commit, so a queued entry must not be erased, and the
        // map must keep its elements in place as it grows.
        pending_.push_back(&*it);
    }
}

bool KeyValueStore::commit() {
    if (pending_.empty()) return true;
    std::string reason;
    if (!writePending(reason)) {
        // Only the first failure in a row is logged; the count is reported once a commit succeeds.
        if (failures_++ == 0)
            log_->error("save store " + file_.string() + ": cannot commit " +
                        std::to_string(pending_.size()) + " changed keys (" + reason +
                        "); they stay in memory and are written at a later commit");
        // The pause doubles with each failure: 1 skipped tryCommit call after the first, 3 after
        // the second, 7 after the third, and 63 from the sixth on. The inner min keeps the shift
        // in range however long the failures last.
        wait_ = std::min(1 << std::min(failures_, 6), kLongestWait) - 1;
        return false;
    }
    if (failures_ > 0)
        log_->info("save store " + file_.string() + ": committed " + std::to_string(pending_.size()) +
                   " changed keys after " + std::to_string(failures_) + " failed attempts");
    failures_ = 0;
    wait_ = 0;
    for (auto* entry : pending_) entry->second.pending = false;
    pending_.clear();
    return true;
}

// Holds back only the attempts made through here; a direct commit ignores wait_. During a pause it
// returns true only if nothing is queued.
bool KeyValueStore::tryCommit() {
    if (wait_ > 0) {
        --wait_;
        return pending_.empty();
    }
    return commit();
}

bool KeyValueStore::writePending(std::string& reasonOut) {
    // Reporting success lets commit empty the queue instead of letting it grow for the whole run.
    // It also keeps the failure path from using log_, which is null for an in-memory store.
    if (file_.empty()) return true;
    if (!db_) {
        // The file may be usable again; rows that could not be read at the start join the map.
        StoreDatabase::Rows rows;
        StoreProblem problem;
        if (!connect(kRetryWait, rows, problem)) {
            reasonOut = problem.reason;
            return false;
        }
        // try_emplace leaves existing keys alone, so a value set during this run wins: with 5 in
        // memory and 3 in the file, 5 stays and is then written.
        for (auto& [key, value] : rows) values_.try_emplace(std::move(key), Slot{std::move(value)});
        log_->info("save store " + file_.string() + " can be used again");
    }
    std::vector<StoreDatabase::Change> changes;
    changes.reserve(pending_.size());
    // Each change points to the value in the map, so the entries must stay untouched until write
    // returns.
    for (const auto* entry : pending_) changes.push_back({entry->first, &entry->second.value});
    StoreProblem problem;
    if (db_->write(changes, problem)) return true;
    // db_ stays open after a failed write, so the next attempt writes again without reconnecting.
    reasonOut = problem.reason;
    return false;
}

}  // namespace platform
