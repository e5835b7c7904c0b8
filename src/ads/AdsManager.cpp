// The controller's core: creation, start-up with its two timed sequences, the frame tick and the
// video network's initialisation answer.

#include "ads/AdsManager.h"

#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "services/FirebaseManager.h"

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

/// The remote settings arrived and switch the primary network on.
bool primaryAdsWanted() {
    FirebaseManager* f = FirebaseManager::Instance.get();
    return FirebaseManager::isVariablesFetched && f && f->admobAds;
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
    adwidth = int32_t(Screen::width() * 0.25);
    Debug::LogError(std::to_string(adwidth));
    if (testMode) useTestIds();
    // Before any ad is loaded, so that a running ad-free day holds from the first request on.
    CompareDate();
    if (useAppOpenAd)
        if (PrimaryAdNetwork* p = primary())
            appStateSubscription_ =
                p->subscribeAppState(alive([](AdsManager& a, AppState s) { a.OnAppStateChanged(s); }));
    startSequence(InitializeAdmobAds());
    startSequence(LoadUnityAds());
}

void AdsManager::useTestIds() {
    admobAdaptiveBannerId = admobNormalBannerId = admobSmartBannerId = admobMediumRectBannerId =
        kTestBannerId;
    admobAppOpenId = kTestAppOpenId;
    admobInterstitialId = admobInterstitialOneTimeShowId = kTestInterstitialId;
    admobRewardedVideoId = kTestRewardedId;
    admobRewardedInterstitialId = kTestRewardedInterstitialId;
    admobNativeId = kTestNativeId;
}

Routine AdsManager::InitializeAdmobAds() {
    co_await waitUntil(primaryAdsWanted);
    if (PrimaryAdNetwork* p = primary())
        p->initialize(alive([](AdsManager& a, const AdInitializationStatus&) { a.isAdsInitialized = true; }));
    co_await waitUntil([this] { return isAdsInitialized; });
    // The remote switches as they are now; later changes do not start these loads.
    FirebaseManager* f = FirebaseManager::Instance.get();
    const bool banner = f && f->adaptivebannerad, interstitial = f && f->isinterstitialAd,
               tapToStart = f && f->istaptostart, mediumRect = f && f->isMediumRectBanner,
               appOpen = f && f->isAppOpenAd;
    if (banner) InitialzeAdmobBannerAd();
    if (interstitial) InitializeAdmobInterstitialAd();
    InitializeAdmobRewardedVideoAd();
    if (tapToStart) InitializeAdmobInterstitialAdOneTimeShow();
    if (useMediumRectBanner && mediumRect) InitialzeAdmobMediumRectBannerAd();
    if (useNativeAd) RequestNativeAd();
    if (useAppOpenAd && appOpen)
        scheduleRepeating("LoadAppOpenAd", 2.0, timeToLoadAds, [this] { LoadAppOpenAd(); });
}

Routine AdsManager::LoadUnityAds() {
    VideoAdNetwork* v = video();
    if (!v) co_return;
    if (!UnityAdId.empty() && !v->isInitialized()) v->initialize(UnityAdId, false, this);
    // Without a game id, or after a failed start, this wait never ends: the placements stay unused.
    co_await waitUntil([v] { return v->isInitialized(); });
    scheduleRepeating("LoadUnityInterstitialAd", 2.0, timeToLoadAds, [this] { LoadUnityInterstitialAd(); });
    scheduleRepeating("LoadUnityRewardedVideoAd", 2.0, timeToLoadAds, [this] { LoadUnityRewardedVideoAd(); });
}

void AdsManager::onInitializationComplete() {
    Debug::Log("Unity Ads Initialized Complete.");
}

void AdsManager::onInitializationFailed(VideoInitError error, const std::string& message) {
    Debug::Log(std::string("Unity Ads Initialization Failed:") + videoErrorName(error) +
               "Message: " + message);
}

void AdsManager::onTick() {
    if (reachable(engine())) {
        isNetConnected = true;
        if (isAdsRemovedByReward) {
            DestroyBanner();
            if (appOpenAd) {
                appOpenAd->destroy();
                appOpenAd.reset();
            }
        }
        return;
    }
    isNetConnected = false;
    DestroyBanner();
    if (useMediumRectBanner) DestroyMediumRectBanner();
}

void AdsManager::onDestroy() {
    if (VideoAdNetwork* v = engine().service<VideoAdNetwork>()) v->forgetListener(this);
    if (PrimaryAdNetwork* p = engine().service<PrimaryAdNetwork>(); p && appStateSubscription_)
        p->unsubscribeAppState(appStateSubscription_);
}

PrimaryAdNetwork* AdsManager::primary() {
    return engine().serviceFor<PrimaryAdNetwork>("the primary ad network");
}
VideoAdNetwork* AdsManager::video() {
    return engine().serviceFor<VideoAdNetwork>("the video ad network");
}
