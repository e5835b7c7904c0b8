// The controller's native ad: requested once at the end of start-up and kept for the run; the
// panels that show it read it from here.

#include "ads/AdsManager.h"
#include "platform/core/engine.h"

using namespace platform;

void AdsManager::RequestNativeAd() {
    // The live controller's id; no test of connectivity, the ad-free day or the remote switch.
    AdsManager* live = Instance.get();
    PrimaryAdNetwork* p = primary();
    if (live && p)
        p->loadNative(
            live->admobNativeId, AdRequest{},
            alive([](AdsManager& a, std::shared_ptr<NativeAd> ad) { a.HandleNativeAdLoaded(std::move(ad)); }),
            alive([](AdsManager& a, const AdError& e) { a.HandleAdFailedToLoad(e); }));
    Debug::LogError("Requested Native");
    Debug::LogError(NativeAdLoaded ? "True" : "False");
}

void AdsManager::HandleNativeAdLoaded(std::shared_ptr<NativeAd> ad) {
    Debug::Log("Native ad loaded.");
    nativeAd = std::move(ad);
    NativeAdLoaded = true;
}

void AdsManager::HandleAdFailedToLoad(const AdError& error) {
    Debug::Log("Native ad failed to load: " + error.message);
}
