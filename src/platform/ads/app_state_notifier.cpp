/*
 * Reports app-state changes to subscribers, storing the new state first so that state() already
 * agrees with the value a callback receives.
 */
#include "platform/ads/app_state_notifier.h"

#include <algorithm>

namespace platform {

void AppStateNotifier::appPaused(Engine&, bool paused) {
    const AppState now = paused ? AppState::Background : AppState::Foreground;
    if (now == state_) return;
    state_ = now;
    // A subscriber may subscribe or unsubscribe while being told.
    auto snapshot = subscribers_;
    // Each id is checked against the live list, so a subscriber removed by an earlier callback is
    // skipped; one added meanwhile waits for the next change.
    for (auto& [id, fn] : snapshot)
        if (std::any_of(subscribers_.begin(), subscribers_.end(),
                        [id = id](const auto& s) { return s.first == id; }))
            fn(now);
}

int AppStateNotifier::subscribe(std::function<void(AppState)> changed) {
    const int id = nextId_++;
    subscribers_.emplace_back(id, std::move(changed));
    return id;
}

void AppStateNotifier::unsubscribe(int id) {
    std::erase_if(subscribers_, [id](const auto& s) { return s.first == id; });
}

}  // namespace platform
