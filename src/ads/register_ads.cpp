#include "ads/register_ads.h"

#include "ads/AdsManager.h"
#include "ads/SetRewardType.h"
#include "platform/core/class_registry.h"

using platform::ClassDef;

void registerAds() {
    platform::ClassRegistry& r = platform::ClassRegistry::global();
    r.define<AdsManager>("AdsManager", [](ClassDef<AdsManager>& c) {
        // Ahead of every scene behaviour: they read isNetConnected in their own ticks.
        c.priority(-100);
        INSTANCE(c, Instance);
        STATIC_FIELD(c, isAdsRemovedByReward);
        STATIC_FIELD(c, isNetConnected);
        FIELD(c, currentRewardAdType);
        FIELD(c, RewardEarned);
        OP(c, ShowBanner);
        OP(c, HideBanner);
        OP(c, ShowMediumRectBanner);
        OP(c, HideMediumRectBanner);
        OP(c, ShowInterstitialAdPriority);
        OP(c, ShowRewardedAdPriority);
        OP(c, ShowInterstitialOneTimeShow);
        OP(c, SaveDate);
        OP(c, CompareDate);
    });
    r.define<SetRewardType>("SetRewardType", [](ClassDef<SetRewardType>& c) {
        FIELD(c, currentRewardAdType);
        OP(c, SetCurrentRewardAdType);
    });
}
