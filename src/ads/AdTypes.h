#pragma once
// The ad controller's enumerations. Their numbers are fixed: scene data stores them (a reward
// button's kind, the banner kind of the controller).

/// Which banner kind the controller creates.
enum class BannerType { AdaptiveBanner = 0, SmartBanner = 1, NormalBanner = 2 };

/// Where an interstitial comes from.
enum class InterstitialAdnetwork {
    AdmobInterstitial = 0,
    UnityInterstitial = 1,
    FacebookInterstitial = 2,
    UnityVideoOrAdmobInterstitial = 3,
};

/// Where a rewarded ad comes from.
enum class RewardedAdnetwork {
    AdmobRewardedVideo = 0,
    AdmobRewardedInterstitial = 1,
    UnityRewardedVideo = 2,
    FacebookRewardedVideo = 3,
    UnityRewardedVideoOrAdmobRewardedVideoOrRewardedInterstitial = 4,
};

/// What a completed rewarded ad pays.
enum class RewardAdType { FixedCoins = 0, UnlockCar = 1, RemoveAd = 2, Skipplevel = 3, DoubleCoins = 4 };
