#include "ads/AdsManager.h"

#include "platform/core/engine.h"
#include "platform/device/device.h"

using namespace platform;

Handle<AdsManager> AdsManager::Instance;
bool AdsManager::isAdsRemovedByReward = false;
bool AdsManager::isNetConnected = false;

namespace {

/// Any network counts; a build without a device service has none.
bool reachable(Engine& engine) {
    auto* device = engine.service<DeviceService>();
    return device && device->reachability() != Reachability::NotReachable;
}

}  // namespace

void AdsManager::onCreate() {
    if (Instance) {
        // The first scene was loaded again: the first controller keeps its ads, flags and
        // scheduled calls, and this copy never starts or ticks.
        engine().destroy(gameObject());
        return;
    }
    Instance = this;
    engine().keepAcrossLoads(gameObject());
}

void AdsManager::onStart() {
    // Before any ad is loaded, so that a running ad-free day holds from the first request on.
    CompareDate();
}

void AdsManager::onTick() { isNetConnected = reachable(engine()); }

// Until the ad networks are connected, each request is one information line and nothing more.
void AdsManager::ShowBanner() { Debug::Log("AdsManager: ShowBanner requested"); }
void AdsManager::HideBanner() { Debug::Log("AdsManager: HideBanner requested"); }
void AdsManager::ShowMediumRectBanner() { Debug::Log("AdsManager: ShowMediumRectBanner requested"); }
void AdsManager::HideMediumRectBanner() { Debug::Log("AdsManager: HideMediumRectBanner requested"); }
void AdsManager::ShowInterstitialAdPriority() { Debug::Log("AdsManager: ShowInterstitialAdPriority requested"); }
void AdsManager::ShowRewardedAdPriority() { Debug::Log("AdsManager: ShowRewardedAdPriority requested"); }
void AdsManager::ShowInterstitialOneTimeShow() { Debug::Log("AdsManager: one-time interstitial requested"); }
