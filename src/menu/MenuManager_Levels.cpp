// The level buttons of both modes, and the choice that starts the countdown to the play scene.

#include <algorithm>

#include "menu/MenuManager.h"
#include "menu/menu_support.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "progress/keys.h"

using namespace platform;
using namespace menu_support;

namespace {

/// Takes the lock marks and markers off the buttons under `content` for `key`'s unlocked count.
void unlockMode(GameObject* content, std::string_view key) {
    if (!content) return;
    // Bounded by the buttons there are: a huge stored count must not spin, nor read past the end.
    const int buttons = int(std::min<size_t>(content->childCount(), progress::kLevelsPerMode));
    for (int i = 0; i < buttons && i < Store::GetInt(key); ++i) {
        GameObject* button = content->child(size_t(i));
        if (GameObject* lock = button->child(1)) lock->setActive(false);
        if (i < 1) continue;
        if (Button* b = button->getComponent<Button>()) b->interactable = true;
        if (GameObject* marker = content->child(size_t(i - 1))->child(0)) marker->setActive(false);
    }
}

}  // namespace

void MenuManager::unlockLevels() {
    unlockMode(cityModeContent.get(), progress::kCityCompLevels);
    unlockMode(modernModeContent.get(), progress::kModernCompLevels);
}

void MenuManager::levelSelect(int lvlNo) {
    const std::string mode = Store::GetString(progress::kModeName);
    if (mode == progress::kModeCity) logEvent("City_Mode_Level_Selected_" + std::to_string(lvlNo));
    if (mode == progress::kModeModern) logEvent("Modern_Mode_Level_Selected_" + std::to_string(lvlNo));
    Store::SetInt(progress::kLevelNo, lvlNo);
    show(LoadingScreenPanel, true);
    startLoading = true;
}
