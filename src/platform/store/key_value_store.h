#pragma once
// The save store: a persistent map from text keys to 32-bit ints, 32-bit floats and UTF-8 texts.
// Values are loaded from disk once, at open; from then on the in-memory map answers every read and
// takes every write at once. `commit` copies the keys written since the last commit to disk in one
// transaction; the engine calls it at the end of every frame with writes and on background and quit.
// Main thread only.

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

class KeyValueStore {
  public:
    /// One stored value; its alternative is the value's type.
    using Value = std::variant<int32_t, float, std::string>;

    /// Opens or creates the store in the SQLite file `file` (its folder is created if missing) and
    /// loads every value. The file is kept in WAL mode with synchronous=NORMAL: a committed frame
    /// survives a kill or crash of the process and the file is never left corrupt; a power cut may
    /// lose the last commits. A file that cannot be opened, is not a database, fails its integrity
    /// check or has a table of another shape is renamed to "<file>.broken-<UTC yyyymmddThhmmss>"
    /// (its -wal, -shm and -journal companions alongside, nothing deleted), a fresh store is started
    /// in its place, and one error line names both files. Stored rows of an unknown type or with a
    /// bad value are skipped with an error line each and stay in the file. When no file can be used
    /// at all (read-only folder), the store keeps values in memory only, with an error line.
    /// Never throws, never returns null. `log` must outlive the store.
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
    /// when clean. On failure: an error line, the writes stay pending for the next commit, false.
    bool commit();
    /// False when the store keeps its values in memory only (inMemory, or no usable file).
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

    KeyValueStore(std::unique_ptr<StoreDatabase> db, Log* log);
    void set(std::string_view key, Value value);
    const Value* find(std::string_view key) const;

    using Map = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;

    Map values_;
    // Entries of values_ written since the last commit; map nodes never move, so the pointers stay valid.
    std::vector<Map::value_type*> pending_;
    std::unique_ptr<StoreDatabase> db_;
    Log* log_;
};

}  // namespace platform
