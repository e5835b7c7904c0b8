#pragma once
// The persistent ad controller: the one component through which every scene asks for ads. The
// first one created is kept for the whole run and published in `Instance`; any later copy (the
// first scene loaded again) removes itself at once and leaves the first one's state alone.
//
// Data flow: at start it decides whether an ad-free day is running, then waits for the remote
// settings before it starts the primary network and makes the first loads, and starts the video
// network with a retry loop for its two placements. Scenes ask through the show and hide
// operations below; the networks answer later through completions and listener callbacks, always
// on the main thread between frame ticks. A completed rewarded view pays into the receivers of
// the current scene (RewardReceivers). Its definitions are spread over one file per kind of ad.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdTypes.h"
#include "platform/ads/primary_network.h"
#include "platform/ads/video_network.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

class AdsManager : public platform::Behaviour,
                   public platform::VideoInitListener,
                   public platform::VideoLoadListener,
                   public platform::VideoShowListener {
  public:
    using Object = platform::Handle<platform::GameObject>;
    using Banner = std::shared_ptr<platform::BannerView>;
    using FullScreen = std::shared_ptr<platform::FullScreenAd>;

    /// The single controller, for every caller in every scene.
    static platform::Handle<AdsManager> Instance;
    /// An ad-free day is running: no banner, medium rectangle, interstitial or app-open ad.
    /// Decided at start and raised by the fifth watched ad; never lowered during a run.
    static bool isAdsRemovedByReward;
    /// The device was reachable by some network at the last frame tick.
    static bool isNetConnected;

    // Configuration of the primary network (scene data). Under `testMode` start-up replaces
    // every ad-unit id by the network's published test id.
    std::string admobAppId;
    std::string admobAdaptiveBannerId, admobNormalBannerId, admobSmartBannerId;
    bool useMediumRectBanner = false;
    std::string admobMediumRectBannerId;
    bool useNativeAd = false;
    std::string admobNativeId;
    bool useAppOpenAd = false;
    std::string admobAppOpenId;
    std::string admobInterstitialId;
    /// The interstitial shown once, when the loading screen hands over.
    std::string admobInterstitialOneTimeShowId;
    std::string admobRewardedVideoId;
    /// The rewarded interstitial may serve as the last fallback of a rewarded request.
    bool useRewardedInterstitialAd = false;
    std::string admobRewardedInterstitialId;
    BannerType selectedBannerType = BannerType::AdaptiveBanner;
    /// Where the banner sits: the primary network's position value.
    platform::AdPosition selectedBannerPosition = platform::AdPosition::Top;

    // The panels of rewarded requests and payouts (scene data; they live as long as this does).
    Object NoInternet, NoadsAvailable, CashReward, DoubleCashReward;

    // Native ad of the controller.
    std::shared_ptr<platform::NativeAd> nativeAd;
    /// A native ad has arrived; never lowered.
    bool NativeAdLoaded = false;

    /// Width given to the adaptive banner, in the network's points: a quarter of the screen's
    /// width in pixels.
    int32_t adwidth = 0;
    /// What the next completed rewarded ad pays; kept across views and scenes.
    RewardAdType currentRewardAdType = RewardAdType::FixedCoins;

    // Held ads (released by clearing the field).
    Banner bannerAd, mediumBannerAd;
    FullScreen appOpenAd, admobInterstitialAd, admobInterstitialAdOneTimeShow, rewardVideoAd;
    /// Nothing loads one: it stays empty.
    FullScreen rewardedInterstitialAd;

    bool isBannerLoaded = false;
    bool isMediumBannerLoaded = false;
    /// The medium rectangle was last shown, not hidden.
    bool isMediumBannerShowing = false;
    bool isRewardedInterstitialLoaded = false;
    bool isNativeLoaded = false;

    // The third network: configuration that no operation reads.
    std::string fbBannerId;
    bool useFbMediumRect = false;
    std::string fbMediumRectBannerId, fbInterstitialId, fbRewardedVideoId;
    bool isFbBannerLoaded = false, isFbMediumRectBannerLoaded = false, isFbInterstitialLoaded = false;
    bool isFbInterstititalClosed = false, isFbRewardedLoaded = false, isFbRewardedClosed = false;

    // The video network.
    /// Its game id; empty: the video network is never started.
    std::string UnityAdId;
    std::string unityInterstitialId = "Android_Interstitial";
    std::string unityRewardedId = "Android_Rewarded";
    /// Loaded and not yet shown.
    bool isUnityInterstitialReady = false;
    bool isUnityRewardedReady = false;

    /// Seconds between repeated load attempts.
    int32_t timeToLoadAds = 3;
    /// Use the published test ad-unit ids (the video network always starts live).
    bool testMode = false;
    /// The primary network reported its initialisation complete; never lowered.
    bool isAdsInitialized = false;
    /// Coins of a level; a doubled-coins reward adds twice this many. Scene data only.
    int32_t RewardEarned = 0;
    /// A banner load was started and the banner has neither failed nor been destroyed since.
    bool isLoadingAdmobBanner = false;
    bool isShowingAppOpenAd = false;
    /// A medium-rectangle load is in flight.
    bool isAdmobRectBannerLoading = false;
    /// Despite its name: true exactly while a successfully loaded interstitial is held.
    bool isLoadingAdmobInterstitial = false;
    /// Despite its name: set when a rewarded video loaded; cleared when a load fails, the ad
    /// closes or fails to open, or a reward is paid.
    bool isLoadingAdmobRewarded = false;
    bool isUnityInterstitialLoading = false;
    bool isUnityRewardedLoading = false;
    /// Never set.
    bool isFbMediumRectShowing = false;
    /// An app-open load is in flight: the scheduled loads do not start another one.
    bool isLoadingAppOpenAd = false;

    // Banners.
    void InitialzeAdmobBannerAd();
    void LoadBannerAd();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void ChangeBannerPosition(int position);
    /// A new, unloaded adaptive banner of `width` points in place of the held one.
    void ChangeBannerSize(int width);
    void InitialzeAdmobMediumRectBannerAd();
    void LoadAdmobMediumRectBannerAd();
    void ShowMediumRectBanner();
    void HideMediumRectBanner();
    /// Acts only on a loaded medium rectangle.
    void DestroyMediumRectBanner();
    void ChangeMediumRectBannerPosition(int position);
    bool IsMediumRectBannerLoaded() const { return isMediumBannerLoaded; }
    void ShowFacebookBanner() {}
    void ShowFacebookMediumRectBanner() {}
    bool IsFacebookMediumRectBannerShowing() const { return isFbMediumRectShowing; }

    // Interstitials.
    void InitializeAdmobInterstitialAd();
    void LoadAndRequestInterstitial();
    void LoadInterstitialAd();
    bool IsAdmobInterstitialLoaded() const;
    void InitializeAdmobInterstitialAdOneTimeShow();
    void LoadAndRequestInterstitialOneTimeShow();
    void LoadInterstitialAdOneTimeShow();
    void ShowInterstitialOneTimeShow();
    void LoadUnityInterstitialAd();
    bool IsUnityInterstitialLoaded() const;
    void ShowInterstitialAd(InterstitialAdnetwork network);
    void ShowInterstitialAdPriority();

    // Rewarded ads.
    void InitializeAdmobRewardedVideoAd();
    void LoadAndRequestAdmobRewardedVideoAd();
    void LoadRewardedAd();
    /// True when a rewarded video is held and can show; otherwise starts one more load.
    bool IsAdmobRewardedLoaded();
    void ShowRewardedAd();
    bool IsAdmobRewardedVideoLoaded() const { return rewardVideoAd && isLoadingAdmobRewarded; }
    void LoadUnityRewardedVideoAd();
    bool IsUnityRewardedVideoLoaded() const { return isUnityRewardedReady; }
    void ShowRewardedVideoAd(RewardedAdnetwork network);
    void ShowRewardedAdPriority();
    /// The primary network's reward callback: pays, then lowers `isLoadingAdmobRewarded`.
    void HandleUserEarnedReward();

    // App-open ads.
    void LoadAppOpenAd();
    void OnAppStateChanged(platform::AppState state);
    void ShowAppOpenAd();
    void DestroyAppOpenAd();

    // Native ads.
    void RequestNativeAd();

    // The ad-free day.
    /// Saves the current local date and time as the start of an ad-free day ("Year", "Month",
    /// "Day", "Hour", "Min", "Sec", in that order).
    void SaveDate();
    /// At app start: keeps ads off while less than one whole day has passed since the saved
    /// start (or the clock is behind it); otherwise switches them back on and clears the count
    /// and the saved start. No saved start ("Year" 0): nothing happens.
    void CompareDate();

    // The video network's answers (the controller is its listener in all three roles).
    void onInitializationComplete() override;
    void onInitializationFailed(platform::VideoInitError error, const std::string& message) override;
    void onUnityAdsAdLoaded(const std::string& placementId) override;
    void onUnityAdsFailedToLoad(const std::string& placementId, platform::VideoLoadError error,
                                const std::string& message) override;
    void onUnityAdsShowFailure(const std::string& placementId, platform::VideoShowError error,
                               const std::string& message) override;
    void onUnityAdsShowStart(const std::string&) override {}
    void onUnityAdsShowClick(const std::string&) override {}
    void onUnityAdsShowComplete(const std::string& placementId, platform::VideoShowCompletion state) override;

  protected:
    void onCreate() override;
    void onStart() override;
    void onTick() override;
    void onDestroy() override;

  private:
    platform::Routine InitializeAdmobAds();
    platform::Routine LoadUnityAds();
    void RegisterEventHandlers(const FullScreen& ad);
    void HandleOnBannerAdLoaded();
    void HandleOnBannerAdFailedToLoad(const platform::AdError& error);
    void HandleOnMediumRectBannerAdLoaded();
    void HandleOnMediumRectBannerAdFailedToLoad(const platform::AdError& error);
    void HandleAdDidDismissFullScreenContent();
    void HandleAdFailedToPresentFullScreenContent(const platform::AdError& error);
    void HandleAdDidPresentFullScreenContent();
    void HandleAdDidRecordImpression();
    void HandleNativeAdLoaded(std::shared_ptr<platform::NativeAd> ad);
    void HandleAdFailedToLoad(const platform::AdError& error);
    void UserEarnedRewardCallback();
    /// The reward dispatch: pays what `currentRewardAdType` says into the receivers of the
    /// current scene.
    void payReward();
    void useTestIds();

    /// The networks, or null (the engine logs once that one is missing).
    platform::PrimaryAdNetwork* primary();
    platform::VideoAdNetwork* video();
    /// The video network answered for `placementId` (the interstitial placement is matched first):
    /// its load or show is over, so it is no longer loading, and ready only if `ready` (a load
    /// that filled). Returns whether the answer was the rewarded placement's.
    bool unityPlacementAnswered(const std::string& placementId, bool ready);
    /// `fn` wrapped so that it reaches this controller only while it is alive: the networks may
    /// answer after it is gone.
    template <class F>
    auto alive(F fn) {
        return [self = platform::Handle<AdsManager>(this), fn](auto&&... args) {
            if (AdsManager* a = self.get()) fn(*a, args...);
        };
    }

    int appStateSubscription_ = 0;
    /// The rewarded placement was shown and its completion has not come yet: a completion pays
    /// only then, so a repeated answer pays nothing more.
    bool unityRewardedShowing_ = false;
};
