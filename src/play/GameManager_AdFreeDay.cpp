// The watch-ads offer of the play scene: five paid ads switch ads off for a day.

#include "ads/AdsManager.h"
#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "platform/store/store.h"
#include "play/GameManager.h"
#include "progress/keys.h"
#include "services/FirebaseManager.h"

using namespace platform;

namespace {
void show(const GameManager::Object& o, bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
}
}  // namespace

// Each call counts one ad, and the count lives in the store, so it carries over between scenes.
// From 0, four calls store and show 1 to 4; the fifth finds 4 and takes the branch that switches
// ads off.
void GameManager::RemoveAdsOnWatchAds() {
    if (!Store::HasKey(progress::kWatchAds)) Store::SetInt(progress::kWatchAds, 0);
    const int n = Store::GetInt(progress::kWatchAds);
    if (n <= 3) {
        Store::SetInt(progress::kWatchAds, n + 1);
        if (TextView* t = noOfAdsLeft.get()) t->text = "WATCH ADS " + std::to_string(n + 1) + "/5";
        return;
    }
    // Counts up to 3 have returned above, so this turns away 5 and more.
    if (n != 4) return;
    if (FirebaseManager* f = FirebaseManager::Instance.get()) f->LogCustomEvent("Remove_Ads_For_24_Hours");
    Store::SetInt(progress::kWatchAds, 4);
    if (AdsManager* ads = AdsManager::Instance.get()) ads->SaveDate();
    // A static flag: GameManager's onStart reads it to hold back the offer, and MediumRectBannerAd
    // to hold back its banner.
    AdsManager::isAdsRemovedByReward = true;
    show(adsControlPanel, false);
    show(adsFreeForDayPanel, true);
    Debug::Log("Ads Are Removed For 24 Hours");
}

// Only hides the panel; the reward itself stays in force.
void GameManager::adsFreeForDayClose() { show(adsFreeForDayPanel, false); }
void GameManager::adsControlExit() { show(adsControlPanel, false); }

void GameManager::noInternetAvailable() {
    // The platform's own status, not the ad controller's recorded flag.
    auto* device = engine().service<DeviceService>();
    // Without a device service the panel stays hidden.
    if (device && device->reachability() == Reachability::NotReachable) show(noInternetPanel, true);
}

void GameManager::noInternetExit() { show(noInternetPanel, false); }
