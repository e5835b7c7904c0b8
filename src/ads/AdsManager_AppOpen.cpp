// App-open ads: one kept loaded by a repeating scheduled call and shown whenever the app comes
// back to the foreground, unless one is on screen already.

#include "ads/AdsManager.h"
#include "platform/core/engine.h"

using namespace platform;

void AdsManager::LoadAppOpenAd() {
    if (isAdsRemovedByReward || appOpenAd) return;
    // A load in flight answers for this call too: starting another would only pile up loads.
    if (isLoadingAppOpenAd) return;
    PrimaryAdNetwork* p = primary();
    if (!p) return;
    isLoadingAppOpenAd = true;
    p->loadAppOpen(
        admobAppOpenId, ScreenOrientation::LandscapeLeft, AdRequest{},
        alive([](AdsManager& a, FullScreen ad, std::optional<AdError> error) {
            a.isLoadingAppOpenAd = false;
            if (error || !ad) {
                Debug::Log("Failed To Load App Open Ad. (Reason: " + (error ? error->text() : "") + ")");
                return;
            }
            a.appOpenAd = ad;
            Debug::Log("App Open Loaded Successfully...");
            ad->onAdFullScreenContentClosed.add(
                a.alive([](AdsManager& self) { self.HandleAdDidDismissFullScreenContent(); }));
            ad->onAdFullScreenContentFailed.add(a.alive([](AdsManager& self, const AdError& e) {
                self.HandleAdFailedToPresentFullScreenContent(e);
            }));
            ad->onAdFullScreenContentOpened.add(
                a.alive([](AdsManager& self) { self.HandleAdDidPresentFullScreenContent(); }));
            ad->onAdClicked.add(a.alive([](AdsManager& self) { self.HandleAdDidRecordImpression(); }));
        }));
}

void AdsManager::OnAppStateChanged(AppState state) {
    Debug::Log(std::string("App State is ") + appStateName(state));
    if (state == AppState::Foreground) ShowAppOpenAd();
}

void AdsManager::ShowAppOpenAd() {
    if (!isNetConnected || isShowingAppOpenAd) return;
    if (appOpenAd) appOpenAd->show();
}

void AdsManager::HandleAdDidDismissFullScreenContent() {
    Debug::Log("Closed app open ad");
    appOpenAd.reset();
    isShowingAppOpenAd = false;
}

void AdsManager::HandleAdFailedToPresentFullScreenContent(const AdError& error) {
    Debug::Log("Failed to present the ad (reason: " + error.text() + ")");
    appOpenAd.reset();
}

void AdsManager::HandleAdDidPresentFullScreenContent() {
    Debug::Log("Displayed app open ad");
    isShowingAppOpenAd = true;
}

// Attached to the clicked callback: the line comes when the player taps the ad.
void AdsManager::HandleAdDidRecordImpression() {
    Debug::Log("Recorded ad impression");
}

void AdsManager::DestroyAppOpenAd() {
    if (!appOpenAd) return;
    appOpenAd->destroy();
    appOpenAd.reset();
}
