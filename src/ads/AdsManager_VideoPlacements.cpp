// The video network's two placements: the repeating loads that keep them ready, and the load and
// show answers, which both placements share (each answer is matched against the interstitial
// placement first, then the rewarded one).

#include "ads/AdsManager.h"
#include "platform/core/engine.h"

using namespace platform;

void AdsManager::LoadUnityInterstitialAd() {
    if (isUnityInterstitialLoading) return;
    if (!isNetConnected || isAdsRemovedByReward || isUnityInterstitialReady) return;
    Debug::Log("Loading Unity Ad: " + unityInterstitialId);
    if (VideoAdNetwork* v = video()) v->load(unityInterstitialId, this);
    isUnityInterstitialLoading = true;
}

void AdsManager::LoadUnityRewardedVideoAd() {
    // No ad-free test: rewarded ads stay available during an ad-free day.
    if (isUnityRewardedLoading || !isNetConnected || isUnityRewardedReady) return;
    Debug::Log("Loading Unity Ad: " + unityRewardedId);
    if (VideoAdNetwork* v = video()) v->load(unityRewardedId, this);
    isUnityRewardedLoading = true;
}

bool AdsManager::unityPlacementAnswered(const std::string& placementId, bool ready) {
    if (placementId == unityInterstitialId) {
        isUnityInterstitialLoading = false;
        isUnityInterstitialReady = ready;
    } else if (placementId == unityRewardedId) {
        isUnityRewardedLoading = false;
        isUnityRewardedReady = ready;
        return true;
    }
    return false;
}

void AdsManager::onUnityAdsAdLoaded(const std::string& placementId) {
    unityPlacementAnswered(placementId, true);
    Debug::Log("Unity Ad: " + placementId + " Loaded");
}

void AdsManager::onUnityAdsFailedToLoad(const std::string& placementId, VideoLoadError error,
                                        const std::string& message) {
    unityPlacementAnswered(placementId, false);
    Debug::Log("Error loading Ad Unit: " + placementId + " Error: " + videoErrorName(error) +
               " Message: " + message);
}

void AdsManager::onUnityAdsShowFailure(const std::string& placementId, VideoShowError error,
                                       const std::string& message) {
    if (unityPlacementAnswered(placementId, false)) unityRewardedShowing_ = false;
    Debug::Log("Error showing Ad Unit: " + placementId + "Error: " + videoErrorName(error) +
               " Message: " + message);
}

void AdsManager::onUnityAdsShowComplete(const std::string& placementId, VideoShowCompletion state) {
    if (placementId != unityInterstitialId && placementId == unityRewardedId) {
        // One payout per show, however many completions the network reports for it; the reward
        // is paid while the placement still reads as ready.
        const bool pays = state == VideoShowCompletion::Completed && unityRewardedShowing_;
        unityRewardedShowing_ = false;
        if (pays) {
            payReward();
            Debug::Log("Unity Ads Rewarded Ad Completed");
        }
    }
    // Skipped or not, the placement is loaded again by the next scheduled call.
    unityPlacementAnswered(placementId, false);
}
