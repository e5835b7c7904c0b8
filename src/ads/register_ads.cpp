/*
 * Describes the advertising behaviours to the process-wide class registry. Each define call pairs
 * a class with its name and a lambda that lists the members to expose: FIELD for data,
 * STATIC_FIELD for class-wide data, OP for methods and INSTANCE for the class-wide reference. The
 * entries use the bare member names, so renaming or removing a member in its class means changing
 * its entry here as well.
 */
#include "ads/register_ads.h"

#include "ads/AdsManager.h"
#include "ads/LoadingNativeAD.h"
#include "ads/NativeAdHandler.h"
#include "ads/NativeAdManager.h"
#include "ads/SetRewardType.h"
#include "platform/core/class_registry.h"

using platform::ClassDef;

void registerAds() {
    platform::ClassRegistry& r = platform::ClassRegistry::global();
    r.define<AdsManager>("AdsManager", [](ClassDef<AdsManager>& c) {
        // Ahead of every scene behaviour: they read isNetConnected in their own ticks.
        c.priority(-100);
        INSTANCE(c, Instance);
        // These two are class-wide, so NativeAdHandler can test them in each tick without looking
        // for a controller.
        STATIC_FIELD(c, isAdsRemovedByReward);
        STATIC_FIELD(c, isNetConnected);
        FIELD(c, admobAppId);
        FIELD(c, admobAdaptiveBannerId);
        FIELD(c, admobNormalBannerId);
        FIELD(c, admobSmartBannerId);
        FIELD(c, useMediumRectBanner);
        FIELD(c, admobMediumRectBannerId);
        FIELD(c, useNativeAd);
        // Also the id NativeAdHandler makes its own request with.
        FIELD(c, admobNativeId);
        FIELD(c, useAppOpenAd);
        FIELD(c, admobAppOpenId);
        FIELD(c, admobInterstitialId);
        FIELD(c, admobInterstitialOneTimeShowId);
        FIELD(c, admobRewardedVideoId);
        FIELD(c, useRewardedInterstitialAd);
        FIELD(c, admobRewardedInterstitialId);
        FIELD(c, selectedBannerType);
        FIELD(c, selectedBannerPosition);
        FIELD(c, NoInternet);
        FIELD(c, NoadsAvailable);
        FIELD(c, CashReward);
        FIELD(c, DoubleCashReward);
        // NativeAdManager tests this flag before it switches its panel on.
        FIELD(c, NativeAdLoaded);
        FIELD(c, adwidth);
        // Overwritten by SetRewardType with the button's own value.
        FIELD(c, currentRewardAdType);
        FIELD(c, isBannerLoaded);
        FIELD(c, isMediumBannerLoaded);
        FIELD(c, isMediumBannerShowing);
        FIELD(c, UnityAdId);
        FIELD(c, unityInterstitialId);
        FIELD(c, unityRewardedId);
        // The two ready flags become true on a load answer and false on a failed load, a failed
        // show or a finished show. While one is true, the matching load method returns without a
        // request.
        FIELD(c, isUnityInterstitialReady);
        FIELD(c, isUnityRewardedReady);
        FIELD(c, timeToLoadAds);
        FIELD(c, testMode);
        // Also set by NativeAdHandler when the network it started answers; its routine waits for
        // this flag before requesting an ad.
        FIELD(c, isAdsInitialized);
        FIELD(c, RewardEarned);
        FIELD(c, isLoadingAdmobBanner);
        FIELD(c, isShowingAppOpenAd);
        FIELD(c, isAdmobRectBannerLoading);
        FIELD(c, isLoadingAdmobInterstitial);
        FIELD(c, isLoadingAdmobRewarded);
        // While one of these two is true the matching load method returns at once; any load or
        // show answer for that placement clears it.
        FIELD(c, isUnityInterstitialLoading);
        FIELD(c, isUnityRewardedLoading);
        FIELD(c, isLoadingAppOpenAd);
        OP(c, InitialzeAdmobBannerAd);
        OP(c, LoadBannerAd);
        OP(c, ShowBanner);
        OP(c, HideBanner);
        OP(c, DestroyBanner);
        OP(c, ChangeBannerPosition);
        OP(c, ChangeBannerSize);
        OP(c, InitialzeAdmobMediumRectBannerAd);
        OP(c, LoadAdmobMediumRectBannerAd);
        // LoadingNativeAD calls this and the next one as its object goes on and off.
        OP(c, ShowMediumRectBanner);
        OP(c, HideMediumRectBanner);
        OP(c, DestroyMediumRectBanner);
        OP(c, ChangeMediumRectBannerPosition);
        OP(c, InitializeAdmobInterstitialAd);
        OP(c, LoadInterstitialAd);
        OP(c, InitializeAdmobInterstitialAdOneTimeShow);
        OP(c, ShowInterstitialOneTimeShow);
        // Does nothing on an ad-free day, unlike LoadUnityRewardedVideoAd, which leaves that test
        // out.
        OP(c, LoadUnityInterstitialAd);
        OP(c, ShowInterstitialAdPriority);
        OP(c, InitializeAdmobRewardedVideoAd);
        OP(c, LoadRewardedAd);
        OP(c, LoadUnityRewardedVideoAd);
        OP(c, ShowRewardedAdPriority);
        OP(c, LoadAppOpenAd);
        OP(c, ShowAppOpenAd);
        OP(c, DestroyAppOpenAd);
        OP(c, RequestNativeAd);
        OP(c, SaveDate);
        OP(c, CompareDate);
    });
    r.define<SetRewardType>("SetRewardType", [](ClassDef<SetRewardType>& c) {
        FIELD(c, currentRewardAdType);
        OP(c, SetCurrentRewardAdType);
    });
    // The class's other public fields are left out, as the component does not use them.
    r.define<NativeAdManager>("NativeAdManager", [](ClassDef<NativeAdManager>& c) {
        FIELD(c, AdIconTexture);
        FIELD(c, icon);
        FIELD(c, AdHeadline);
        FIELD(c, AdDescription);
        FIELD(c, CallToAction);
        FIELD(c, parent);
    });
    // NativeAdUnitId is listed although the handler does not read it.
    r.define<NativeAdHandler>("NativeAdHandler", [](ClassDef<NativeAdHandler>& c) {
        FIELD(c, NativeAdUnitId);
        FIELD(c, AdIconTexture);
        FIELD(c, AdImage);
        FIELD(c, AdHeadline);
        FIELD(c, AdDescription);
        FIELD(c, AdLoaded);
        FIELD(c, AdLoading);
    });
    r.define<LoadingNativeAD>("LoadingNativeAD", [](ClassDef<LoadingNativeAD>& c) { FIELD(c, SceneName); });
}
