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
    if (a.index() != b.index()) return false;
    if (const auto* real = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*real) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

bool fileExists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(file, ec));
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::filesystem::path& file, Log& log) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    StoreDatabase::Rows rows;
    std::string reason;
    auto db = StoreDatabase::open(file, log, rows, reason);
    if (!db) {
        const std::string memoryOnly = "; keeping saves in memory only, they are lost when the game closes";
        if (!fileExists(file)) {
            log.error("save store " + file.string() + " cannot be created (" + reason + ")" + memoryOnly);
            return inMemory();
        }
        std::string moveReason;
        const auto moved = moveAside(file, moveReason);
        if (!moved) {
            log.error("save store " + file.string() + " cannot be used (" + reason + ") nor moved aside (" +
                      moveReason + ")" + memoryOnly);
            return inMemory();
        }
        std::string freshReason;
        db = StoreDatabase::open(file, log, rows, freshReason);
        const std::string what = "save store " + file.string() + " cannot be used (" + reason +
                                 "); moved it to " + moved->string();
        if (!db) {
            log.error(what + ", but a fresh store cannot be created there (" + freshReason + ")" +
                      memoryOnly);
            return inMemory();
        }
        log.error(what + " and started a fresh store");
    }

    std::unique_ptr<KeyValueStore> store(new KeyValueStore(std::move(db), &log));
    for (auto& [key, value] : rows) store->values_.try_emplace(std::move(key), Slot{std::move(value)});
    return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::inMemory() {
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(nullptr, nullptr));
}

KeyValueStore::KeyValueStore(std::unique_ptr<StoreDatabase> db, Log* log) : db_(std::move(db)), log_(log) {}

KeyValueStore::~KeyValueStore() {
    commit();
}

const KeyValueStore::Value* KeyValueStore::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second.value;
}

int32_t KeyValueStore::getInt(std::string_view key) const {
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
        pending_.push_back(&*it);
    }
}

bool KeyValueStore::commit() {
    if (pending_.empty()) return true;
    if (db_) {
        std::vector<StoreDatabase::Change> changes;
        changes.reserve(pending_.size());
        for (const auto* entry : pending_) changes.push_back({entry->first, &entry->second.value});
        std::string reason;
        if (!db_->write(changes, reason)) {
            log_->error("save store: cannot commit " + std::to_string(changes.size()) + " changed keys (" +
                        reason + "); they stay pending for the next commit");
            return false;
        }
    }
    for (auto* entry : pending_) entry->second.pending = false;
    pending_.clear();
    return true;
}

}  // namespace platform
