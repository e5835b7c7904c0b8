#pragma once
// The app-state notifier: turns the engine's pause and resume (a phone sending the app away, the
// desktop window minimised or losing focus, the driver's `app background|foreground`) into
// background and foreground changes for its subscribers. Only changes are reported: a second
// pause while in the background says nothing. Runs on the main thread (the engine delivers pauses
// through its main-thread queue).

#include <functional>
#include <utility>
#include <vector>

#include "platform/ads/ad_types.h"
#include "platform/core/engine.h"

namespace platform {

class AppStateNotifier : public FrameModule {
  public:
    FrameLayer layer() const override { return FrameLayer::Input; }
    void appPaused(Engine& engine, bool paused) override;

    /// Calls `changed` on every change until unsubscribed; returns its id (> 0).
    int subscribe(std::function<void(AppState)> changed);
    /// Ends a subscription; an unknown id does nothing.
    void unsubscribe(int id);
    /// The state now (Foreground at start).
    AppState state() const { return state_; }

  private:
    AppState state_ = AppState::Foreground;
    int nextId_ = 1;
    std::vector<std::pair<int, std::function<void(AppState)>>> subscribers_;
};

}  // namespace platform
