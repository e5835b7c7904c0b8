#pragma once
// The persistent ad controller: the one component through which every scene asks for ads. The
// first one created is kept for the whole run and published in `Instance`; any later copy (the
// first scene loaded again) removes itself at once and leaves the first one's state alone. It
// records connectivity every frame and decides at start whether an ad-free day earned by
// watching ads is still running.

#include <cstdint>

#include "ads/AdTypes.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

class AdsManager : public platform::Behaviour {
public:
    /// The single controller, for every caller in every scene.
    static platform::Handle<AdsManager> Instance;
    /// An ad-free day is running: no banner, medium rectangle, interstitial or app-open ad.
    /// Decided at start and raised by the fifth watched ad; never lowered during a run.
    static bool isAdsRemovedByReward;
    /// The device was reachable by some network at the last frame tick.
    static bool isNetConnected;

    /// What the next completed rewarded ad pays; kept across views and scenes.
    RewardAdType currentRewardAdType = RewardAdType::FixedCoins;
    /// Coins of a level; a doubled-coins reward adds twice this many. Scene data only.
    int32_t RewardEarned = 0;

    // Requests of the scenes. Until the ad networks are connected they show and hide nothing and
    // write one information line each: "AdsManager: <operation> requested".
    void ShowBanner();
    void HideBanner();
    void ShowMediumRectBanner();
    void HideMediumRectBanner();
    void ShowInterstitialAdPriority();
    void ShowRewardedAdPriority();
    /// The one-time interstitial of the hand-over from the loading screen to the menu. Until the
    /// networks are connected it only writes one log line per request.
    void ShowInterstitialOneTimeShow();

    /// Saves the current local date and time as the start of an ad-free day ("Year", "Month",
    /// "Day", "Hour", "Min", "Sec", in that order).
    void SaveDate();
    /// At app start: keeps ads off while less than one whole day has passed since the saved
    /// start (or the clock is behind it); otherwise switches them back on and clears the count
    /// and the saved start. No saved start ("Year" 0): nothing happens.
    void CompareDate();

protected:
    void onCreate() override;
    void onStart() override;
    void onTick() override;
};
