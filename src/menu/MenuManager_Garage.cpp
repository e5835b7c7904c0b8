// The garage: browsing the cars with the two arrows, the buy control of the car on show, buying
// with coins, and unlocking by rewarded videos (the seeded totals, the paid video that counts
// towards the car on show, the congratulation).

#include "menu/MenuManager.h"
#include "menu/menu_support.h"
#include "platform/core/engine.h"
#include "platform/store/saturating.h"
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

}  // namespace

const char* const MenuManager::kNotForSale = "NOT FOR SALE";

std::optional<int32_t> MenuManager::priceOf(int carNo) const {
    if (carNo < 2 || size_t(carNo - 2) >= carPrices.size()) return std::nullopt;
    return carPrices[size_t(carNo - 2)];
}

void MenuManager::checkIfCarIsBought(int carNo) {
    if (Store::HasKey(progress::unlockCarKey(carNo))) {
        show(buyBtn, false);
        return;
    }
    write(numOfAdsToUnlockCarText, videoProgress(carNo));
    write(adtounlock, videoProgress(carCounter));
    show(buyBtn, true);
    const std::optional<int32_t> price = priceOf(carNo);
    // A price list shorter than the garage is scene data gone wrong: say so, sell nothing.
    if (!price) Debug::LogError("the garage has no price for car " + std::to_string(carNo));
    write(carPriceText, price ? std::to_string(*price) : kNotForSale);
}

void MenuManager::nextCar() {
    const int count = int(cars.size());
    if (carCounter < count) {
        show(cars[size_t(carCounter - 1)], false);
        show(cars[size_t(carCounter)], true);
        carCounter = carCounter + 1;
        checkIfCarIsBought(carCounter);
    }
    show(leftKey, true);
    show(rightKey, carCounter != count);
}

void MenuManager::previousCar() {
    if (carCounter >= 2) {
        show(cars[size_t(carCounter - 1)], false);
        carCounter = carCounter - 1;
        show(cars[size_t(carCounter - 1)], true);
        checkIfCarIsBought(carCounter);
    }
    show(rightKey, true);
    show(leftKey, carCounter != 1);
}

void MenuManager::purchaseCar() {
    const std::optional<int32_t> price = priceOf(carCounter);
    if (!price) {
        Debug::LogError("car " + std::to_string(carCounter) +
                        " is not for sale: the garage has no price for it");
        return;
    }
    const int32_t coins = Store::GetInt(progress::kPlayerCoins);
    if (coins < *price) {
        notEnoughCoinsPanelShow();
        return;
    }
    Store::SetInt(progress::unlockCarKey(carCounter), progress::kCarOwned);
    checkIfCarIsBought(carCounter);
    Store::SetInt(progress::kPlayerCoins, subSaturated(coins, *price));
    write(coinText, std::to_string(Store::GetInt(progress::kPlayerCoins)));
}

void MenuManager::rewardedAds() {
    AdsManager* a = ads();
    if (!a) return;
    // The reward type is read when the video pays, so it is set here, with the request.
    a->currentRewardAdType = RewardAdType::UnlockCar;
    a->ShowRewardedAdPriority();
}

void MenuManager::rewardedAdsToUnlockCar() {
    for (int car = 2; car <= progress::kCarCount; ++car) {
        const std::string key = progress::totalVideosToUnlockCarKey(car);
        if (!Store::HasKey(key)) Store::SetInt(key, progress::firstVideosToUnlockCar(car));
    }
}

void MenuManager::updateRewardedAdsToUnlockCar() {
    // The video counts towards the car on show when it pays, whichever car it was asked for.
    const int n = carCounter;
    const std::string car = std::to_string(n);
    const int32_t watched = Store::GetInt(progress::videosLeftToUnlockCarKey(n));
    const int32_t total = Store::GetInt(progress::totalVideosToUnlockCarKey(n));
    // A car without a seeded total reads 0 and so never unlocks: its videos only count.
    const int32_t seen = addSaturated(watched, 1);
    if (seen == total) {
        logEvent("Car_" + car + "_Unlocked_With_Rewarded");
        Store::SetInt(progress::unlockCarKey(n), progress::kCarOwned);
        show(carUnlockedCongPanel, true);
        checkIfCarIsBought(n);
        return;
    }
    logEvent("Rewarded_Seen_For_Car_" + car);
    Store::SetInt(progress::videosLeftToUnlockCarKey(n), seen);
    write(numOfAdsToUnlockCarText, videoProgress(n));
    write(adtounlock, videoProgress(n));
}

void MenuManager::carUnlockPanelClose() {
    show(carUnlockedCongPanel, false);
}
