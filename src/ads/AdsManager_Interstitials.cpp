// Interstitials: the primary network's interstitial (requested again each time one closes), its
// one-time interstitial for the loading screen's hand-over, and the order in which a scene's
// request tries the sources: the primary network first, then the video network's placement.

#include "ads/AdsManager.h"
#include "platform/core/engine.h"

using namespace platform;

namespace {

/// Every interstitial request carries this one keyword; `slot` tells the sandbox the two kinds
/// apart when they share a test id.
AdRequest interstitialRequest(const char* slot = nullptr) {
    AdRequest r;
    r.keywords = {"unity-admob"};
    // Without a slot the extras stay untouched; the one-time interstitial passes "onetime".
    if (slot) r.extras[kSlotExtra] = slot;
    return r;
}

// A callback can count as failed without an error, when it merely brings no ad; the text is then
// empty.
std::string errorText(const std::optional<AdError>& error) {
    return error ? error->text() : "";
}

}  // namespace

void AdsManager::InitializeAdmobInterstitialAd() {
    if (isAdsRemovedByReward) return;
    if (admobInterstitialId.empty()) {
        Debug::Log("Admob Interstitial ID Cannot Be Empty...");
        return;
    }
    // An ad already held is enough, so repeated calls do not ask for another.
    if (!admobInterstitialAd) LoadAndRequestInterstitial();
}

void AdsManager::LoadAndRequestInterstitial() {
    // The flag is true while a received ad is held, so it keeps a second ad from being requested
    // on top of the first.
    if (isNetConnected && !isLoadingAdmobInterstitial) LoadInterstitialAd();
}

void AdsManager::LoadInterstitialAd() {
    // Callers that want a replacement must drop the held ad first, as the closed handler does.
    if (admobInterstitialAd) return;
    PrimaryAdNetwork* p = primary();
    if (!p) return;
    p->loadInterstitial(
        admobInterstitialId, interstitialRequest(),
        alive([](AdsManager& a, FullScreen ad, std::optional<AdError> error) {
            // Either an error or a missing ad counts as failure. Nothing is retried here; the next
            // request has to come from a caller.
            if (error || !ad) {
                a.isLoadingAdmobInterstitial = false;
                Debug::LogError("interstitial ad failed to load an ad with error : " + errorText(error));
                return;
            }
            // Despite its name, the flag goes up when the ad arrives, not when the request starts.
            // IsAdmobInterstitialLoaded reads it as the sign that an ad is ready.
            a.isLoadingAdmobInterstitial = true;
            Debug::Log("Interstitial ad loaded with response : " + ad->responseInfo());
            a.admobInterstitialAd = ad;
            // Runs once for each ad object received, so every new ad gets its own single set of
            // handlers.
            a.RegisterEventHandlers(ad);
        }));
}

void AdsManager::RegisterEventHandlers(const FullScreen& ad) {
    if (!ad) return;
    // The first three handlers only log and capture nothing. The last two change the controller,
    // so they are wrapped in alive().
    ad->onAdImpressionRecorded.add([] { Debug::Log("Interstitial ad recorded an impression."); });
    ad->onAdClicked.add([] { Debug::Log("Interstitial ad was clicked."); });
    ad->onAdFullScreenContentOpened.add([] { Debug::Log("Interstitial ad full screen content opened."); });
    ad->onAdFullScreenContentClosed.add(alive([](AdsManager& a) {
        // The order matters: LoadInterstitialAd returns at once while an ad is held, so without
        // this reset no replacement would be requested.
        a.admobInterstitialAd.reset();
        a.isLoadingAdmobInterstitial = false;
        // At once, even when an ad-free day began meanwhile: the new one is then held, never shown.
        a.LoadInterstitialAd();
        Debug::Log("Interstitial ad full screen content closed.");
    }));
    ad->onAdFullScreenContentFailed.add(alive([](AdsManager& a, const AdError& error) {
        // The ad is dropped but no new one is requested here, unlike after a close. With the
        // pointer empty, the next InitializeAdmobInterstitialAd can load again.
        a.admobInterstitialAd.reset();
        a.isLoadingAdmobInterstitial = false;
        Debug::LogError("Interstitial ad failed to open full screen content with error : " + error.text());
    }));
}

bool AdsManager::IsAdmobInterstitialLoaded() const {
    // An ad-free day makes this false even while an ad is held, which also keeps the primary
    // network's ad from being shown by ShowInterstitialAd.
    if (isAdsRemovedByReward || !admobInterstitialAd) return false;
    return isLoadingAdmobInterstitial;
}

void AdsManager::InitializeAdmobInterstitialAdOneTimeShow() {
    if (isAdsRemovedByReward) return;
    if (admobInterstitialOneTimeShowId.empty()) {
        Debug::Log("Admob Interstitial ID Cannot Be Empty...");
        return;
    }
    // No flag is kept for this kind; the held pointer alone tells whether one has been loaded.
    if (!admobInterstitialAdOneTimeShow) LoadAndRequestInterstitialOneTimeShow();
}

void AdsManager::LoadAndRequestInterstitialOneTimeShow() {
    if (isNetConnected) LoadInterstitialAdOneTimeShow();
}

void AdsManager::LoadInterstitialAdOneTimeShow() {
    if (admobInterstitialAdOneTimeShow) return;
    PrimaryAdNetwork* p = primary();
    if (!p) return;
    p->loadInterstitial(
        admobInterstitialOneTimeShowId, interstitialRequest("onetime"),
        alive([](AdsManager& a, FullScreen ad, std::optional<AdError> error) {
            if (error || !ad) {
                Debug::LogError("interstitial ad failed to load an ad with error : " + errorText(error));
                return;
            }
            Debug::Log("Interstitial ad loaded with response : " + ad->responseInfo());
            // No handler here resets this pointer after the ad closes, so the load functions find
            // it set and do not request a second one.
            a.admobInterstitialAdOneTimeShow = ad;
            // Its own callbacks only: handing the primary interstitial its handlers a second time
            // would double that ad's callbacks and its reload on close.
            ad->onAdImpressionRecorded.add([] { Debug::Log("Interstitial ad recorded an impression."); });
            ad->onAdClicked.add([] { Debug::Log("Interstitial ad was clicked."); });
            ad->onAdFullScreenContentOpened.add(
                [] { Debug::Log("Interstitial ad full screen content opened."); });
            ad->onAdFullScreenContentClosed.add(
                [] { Debug::Log("Interstitial ad full screen content closed."); });
            ad->onAdFullScreenContentFailed.add([](const AdError& e) {
                Debug::LogError("Interstitial ad failed to open full screen content with error : " +
                                e.text());
            });
        }));
}

void AdsManager::ShowInterstitialOneTimeShow() {
    // With nothing held or the ad not ready, the call does nothing and starts no load.
    if (admobInterstitialAdOneTimeShow && admobInterstitialAdOneTimeShow->canShowAd())
        admobInterstitialAdOneTimeShow->show();
}

bool AdsManager::IsUnityInterstitialLoaded() const {
    return !isAdsRemovedByReward && isUnityInterstitialReady;
}

void AdsManager::ShowInterstitialAd(InterstitialAdnetwork network) {
    if (!isNetConnected) return;
    auto showPrimary = [this] {
        if (admobInterstitialAd && IsAdmobInterstitialLoaded()) admobInterstitialAd->show();
    };
    auto videoCanShow = [this] {
        // The service is looked up on each call and may be null. It must also be initialised and
        // its placement ready before the video counts as available.
        VideoAdNetwork* v = engine().service<VideoAdNetwork>();
        return v && v->isInitialized() && isUnityInterstitialReady;
    };
    switch (network) {
        case InterstitialAdnetwork::AdmobInterstitial:
            showPrimary();
            break;
        case InterstitialAdnetwork::UnityInterstitial:
            if (videoCanShow()) video()->show(unityInterstitialId, this);
            break;
        case InterstitialAdnetwork::UnityVideoOrAdmobInterstitial:
            // The video goes first here, the reverse of ShowInterstitialAdPriority: with both
            // ready, this case plays the video and that function shows the primary ad.
            if (videoCanShow())
                video()->show(unityInterstitialId, this);
            else
                showPrimary();
            break;
        // Accepted, but shows nothing and falls back to no other source.
        case InterstitialAdnetwork::FacebookInterstitial:
            break;
    }
}

// With only the video ready, the second branch is taken. With neither ready nothing is shown and
// no load starts, unlike ShowRewardedAdPriority, whose test requests an ad.
void AdsManager::ShowInterstitialAdPriority() {
    if (IsAdmobInterstitialLoaded())
        ShowInterstitialAd(InterstitialAdnetwork::AdmobInterstitial);
    else if (IsUnityInterstitialLoaded())
        ShowInterstitialAd(InterstitialAdnetwork::UnityInterstitial);
}
