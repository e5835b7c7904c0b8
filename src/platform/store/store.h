#pragma once
// The save store as game code reaches it (Store::GetInt and friends) and the frame module that
// commits it: once at the end of every frame that wrote something, and when the app goes to the
// background or quits. The store itself is a service of the running engine.

#include <string_view>

#include "platform/core/engine.h"
#include "platform/store/key_value_store.h"

namespace platform {

/// Commits the engine's store at the end of each frame with writes and on pause or quit.
class StoreCommitModule : public FrameModule {
  public:
    explicit StoreCommitModule(KeyValueStore& store) : store_(store) {}
    FrameLayer layer() const override { return FrameLayer::StoreCommit; }
    void endFrame(Engine&) override {
        if (store_.dirty()) store_.tryCommit();
    }
    void appPaused(Engine&, bool paused) override {
        if (paused && store_.dirty()) store_.commit();
    }

  private:
    KeyValueStore& store_;
};

/// Static access for game code; reads and writes are visible at once. In a run without a store
/// reads give 0, 0.0 or "" and no key exists, writes do nothing; the first call logs that once.
struct Store {
    /// The running engine's store, or nullptr.
    static KeyValueStore* get() { return Engine::current().serviceFor<KeyValueStore>("save store"); }
    static int32_t GetInt(std::string_view key) {
        auto* s = get();
        return s ? s->getInt(key) : 0;
    }
    static float GetFloat(std::string_view key) {
        auto* s = get();
        return s ? s->getFloat(key) : 0.0f;
    }
    static std::string GetString(std::string_view key) {
        auto* s = get();
        return s ? s->getString(key) : std::string();
    }
    static bool HasKey(std::string_view key) {
        auto* s = get();
        return s && s->hasKey(key);
    }
    static void SetInt(std::string_view key, int32_t v) {
        if (auto* s = get()) s->setInt(key, v);
    }
    static void SetFloat(std::string_view key, float v) {
        if (auto* s = get()) s->setFloat(key, v);
    }
    static void SetString(std::string_view key, std::string_view v) {
        if (auto* s = get()) s->setString(key, v);
    }
};

}  // namespace platform
