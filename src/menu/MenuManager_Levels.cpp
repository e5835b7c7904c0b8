// The garage's start-up part (the buy control of the car on show, the seeded video counts) and
// the level buttons of both modes with the choice that starts the countdown to the play scene.

#include <algorithm>

#include "menu/MenuManager.h"
#include "menu/menu_support.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "progress/keys.h"

using namespace platform;
using namespace menu_support;

namespace {

/// "Unlock Car 1/3": videos watched towards car `car`, and videos it needs.
std::string videoProgress(int car) {
    return "Unlock Car " + std::to_string(Store::GetInt(progress::videosLeftToUnlockCarKey(car))) + "/" +
           std::to_string(Store::GetInt(progress::totalVideosToUnlockCarKey(car)));
}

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

void MenuManager::checkIfCarIsBought(int carNo) {
    if (Store::HasKey(progress::unlockCarKey(carNo))) {
        show(buyBtn, false);
        return;
    }
    write(numOfAdsToUnlockCarText, videoProgress(carNo));
    write(adtounlock, videoProgress(carCounter));
    show(buyBtn, true);
    if (carNo < 2 || size_t(carNo - 2) >= carPrices.size()) {
        Debug::LogError("the garage has no price for car " + std::to_string(carNo));
        return;
    }
    write(carPriceText, std::to_string(carPrices[size_t(carNo - 2)]));
}

void MenuManager::rewardedAdsToUnlockCar() {
    for (int car = 2; car <= progress::kCarCount; ++car) {
        const std::string key = progress::totalVideosToUnlockCarKey(car);
        if (!Store::HasKey(key)) Store::SetInt(key, progress::firstVideosToUnlockCar(car));
    }
}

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
