#pragma once
// The save store: a persistent map from text keys to 32-bit ints, 32-bit floats and UTF-8 texts.
// Values are loaded from disk once, at open; from then on the in-memory map answers every read and
// takes every write at once. `commit` copies the keys written since the last commit to disk in one
// transaction; the engine calls it at the end of every frame with writes and on background and quit.
// Main thread only.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/log.h"

namespace platform {

class StoreDatabase;
struct StoreProblem;

class KeyValueStore {
  public:
    /// One stored value; its alternative is the value's type.
    using Value = std::variant<int32_t, float, std::string>;

    /// Opens or creates the store in the SQLite file `file` (its folder is created if missing) and
    /// loads every value. The file is kept in WAL mode with synchronous=NORMAL: a committed frame
    /// survives a kill or crash of the process and the file is never left corrupt; a power cut may
    /// lose the last commits. A new file is made whole under a temporary name and then linked in.
    ///
    /// Only a broken file (not a database, shorter than a database page, failing its integrity
    /// check or with a table of another shape) is renamed to "<file>.broken-<UTC yyyymmddThhmmss>"
    /// (its -wal, -shm and -journal companions alongside, nothing deleted, and never while another
    /// process has it open); a fresh store is started in its place and one error line names both
    /// files. A file that is locked or busy (after waiting 3 s), read-only, in a read-only folder, on
    /// a full disk or failing with I/O errors is left as it is: the store runs from memory with the
    /// rows it could read, says so in one error line, keeps every write pending and writes them
    /// all once the file can be used again (see tryCommit); when not even a read-only look at an
    /// existing file succeeds, the run keeps its values in memory only and never writes it. Earlier
    /// "<file>.broken-*" files are named in an info line. Rows of an unknown type or with a bad value are
    /// skipped with an error line each and stay in the file. Never throws, never returns null. `log` must
    /// outlive the store.
    static std::unique_ptr<KeyValueStore> open(const std::filesystem::path& file, Log& log);
    /// A store with no file: starts empty, commit always succeeds, nothing outlives it.
    static std::unique_ptr<KeyValueStore> inMemory();

    /// Commits pending writes (an error line if that fails).
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// The int under `key`; 0 when absent or stored as another type.
    int32_t getInt(std::string_view key) const;
    /// The float under `key`, bit for bit as written; 0.0f when absent or stored as another type.
    float getFloat(std::string_view key) const;
    /// The text under `key`; "" when absent or stored as another type.
    std::string getString(std::string_view key) const;
    /// True when `key` holds a value of any type.
    bool hasKey(std::string_view key) const;
    /// The value under `key` with its type; nullopt when absent.
    std::optional<Value> get(std::string_view key) const;
    /// Every key and value, sorted by key (byte order).
    std::vector<std::pair<std::string, Value>> entries() const;

    /// Writes replace the value and the type under `key`, are visible to every read at once and
    /// reach disk at the next commit. Rewriting the identical value (same type, same bits) is no
    /// change and leaves the store clean.
    void setInt(std::string_view key, int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    /// True when some write has not been committed yet.
    bool dirty() const { return !pending_.empty(); }
    /// Writes the keys changed since the last successful commit in one transaction; true at once
    /// when clean. A store running from memory first tries its file again. On failure the writes
    /// stay pending for the next commit and false is returned; one error line is logged for a run
    /// of failures and one info line when a commit succeeds again.
    bool commit();
    /// commit() for the frame loop: after a failure the next tries come only on every 2nd, 4th, ...
    /// up to every 64th call, so a locked or full disk does not cost every frame a wait. False when
    /// the writes are still pending afterwards.
    bool tryCommit();
    /// False while the store keeps its values in memory only (inMemory, or its file is unusable now).
    bool persistent() const { return db_ != nullptr; }

  private:
    struct Slot {
        Value value;
        bool pending = false;
    };
    // Lets reads look keys up by string_view without building a std::string.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    KeyValueStore(std::filesystem::path file, Log* log);
    void set(std::string_view key, Value value);
    const Value* find(std::string_view key) const;
    // Makes db_ usable (creating, checking and if need be moving the file aside); the file's rows are
    // appended to rowsOut. False with the cause in problemOut.
    bool connect(std::chrono::milliseconds wait, std::vector<std::pair<std::string, Value>>& rowsOut,
                 StoreProblem& problemOut);
    bool writePending(std::string& reasonOut);

    using Map = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;

    Map values_;
    // Entries of values_ written since the last commit; map nodes never move, so the pointers stay valid.
    std::vector<Map::value_type*> pending_;
    std::unique_ptr<StoreDatabase> db_;
    std::filesystem::path file_;  // empty for a store that never had a file
    Log* log_;
    int failures_ = 0;  // commits failed in a row
    int wait_ = 0;      // tryCommit calls to let pass before the next attempt
};

}  // namespace platform
