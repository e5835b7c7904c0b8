// Rewarded ads: the primary network's rewarded video, the order in which a request tries the
// sources (primary first, then the video placement, else the no-ads panel), and the reward
// dispatch that pays a completed view into the receivers of the current scene.

#include "ads/AdsManager.h"
#include "ads/RewardReceivers.h"
#include "platform/core/engine.h"
#include "platform/store/saturating.h"
#include "platform/store/store.h"
#include "progress/keys.h"

using namespace platform;

namespace {

constexpr int32_t kFixedCoinsReward = 300;

void show(const AdsManager::Object& panel) {
    // A panel that is not there is skipped, so a payout does not depend on it.
    if (GameObject* g = panel.get()) g->setActive(true);
}
void addCoins(int32_t coins) {
    Store::SetInt(progress::kPlayerCoins, addSaturated(Store::GetInt(progress::kPlayerCoins), coins));
}
void call(const std::function<void()>& receiver) {
    // Calling an empty std::function throws std::bad_function_call, so a receiver that was never
    // set is passed over.
    if (receiver) receiver();
}

}  // namespace

RewardReceivers& RewardReceivers::global() {
    // Built on first use and shared from then on. Callers get a reference, so receivers set
    // through it are the ones payReward calls.
    static RewardReceivers receivers;
    return receivers;
}

void AdsManager::InitializeAdmobRewardedVideoAd() {
    // No ad-free test: rewarded ads stay available during an ad-free day.
    if (admobRewardedVideoId.empty()) {
        Debug::Log("Admob Rewarded Video ID Cannot Be Empty...");
        return;
    }
    LoadAndRequestAdmobRewardedVideoAd();
}

void AdsManager::LoadAndRequestAdmobRewardedVideoAd() {
    // Connectivity is tested only on this path; the closed handler and IsAdmobRewardedLoaded call
    // LoadRewardedAd directly.
    if (isNetConnected) LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() {
    // No test first: a load may start while another is in flight.
    PrimaryAdNetwork* p = primary();
    if (!p) return;
    p->loadRewarded(
        admobRewardedVideoId, AdRequest{},
        alive([](AdsManager& a, FullScreen ad, std::optional<AdError> error) {
            // A failed load leaves rewardVideoAd as it was, so an ad received earlier stays held.
            if (error || !ad) {
                a.isLoadingAdmobRewarded = false;
                Debug::LogError("Rewarded ad failed to load an ad with error : " +
                                (error ? error->text() : ""));
                return;
            }
            // Raised when an ad arrives. Readiness is not read from this flag but asked of the ad
            // through canShowAd.
            a.isLoadingAdmobRewarded = true;
            Debug::Log("Rewarded ad loaded with response : " + ad->responseInfo());
            // Replaces whatever was held; the handlers below go onto the new ad only.
            a.rewardVideoAd = ad;
            ad->onAdImpressionRecorded.add([] { Debug::Log("Rewarded ad recorded an impression."); });
            ad->onAdClicked.add([] { Debug::Log("Rewarded ad was clicked."); });
            ad->onAdFullScreenContentOpened.add(
                [] { Debug::Log("Rewarded ad full screen content opened."); });
            ad->onAdFullScreenContentClosed.add(a.alive([](AdsManager& self) {
                // The closed ad is not reset here, unlike the interstitial. It stays in
                // rewardVideoAd until the next load succeeds, which is why a set pointer alone
                // does not mean ready.
                self.isLoadingAdmobRewarded = false;
                self.LoadRewardedAd();
                Debug::Log("Rewarded ad full screen content closed.");
            }));
            ad->onAdFullScreenContentFailed.add(a.alive([](AdsManager& self, const AdError& e) {
                // No reload starts here; the next IsAdmobRewardedLoaded call requests one if the
                // held ad cannot be shown.
                self.isLoadingAdmobRewarded = false;
                Debug::LogError("Rewarded ad failed to open full screen content with error : " + e.text());
            }));
        }));
}

bool AdsManager::IsAdmobRewardedLoaded() {
    if (rewardVideoAd && rewardVideoAd->canShowAd()) return true;
    // Every readiness test without a ready ad starts one more load.
    LoadRewardedAd();
    return false;
}

void AdsManager::ShowRewardedAd() {
    // The same test as in IsAdmobRewardedLoaded, but without starting a load when it fails.
    if (!rewardVideoAd || !rewardVideoAd->canShowAd()) return;
    // One payout per view, however often the network reports the reward of this show.
    rewardVideoAd->show(alive([paid = std::make_shared<bool>(false)](AdsManager& a, const AdReward&) {
        // std::exchange returns the old value while setting true: the first report gets false and
        // pays, a second gets true and returns.
        if (std::exchange(*paid, true)) return;
        a.HandleUserEarnedReward();
    }));
}

void AdsManager::HandleUserEarnedReward() {
    // The kind of reward is read now, not when the ad was started, so currentRewardAdType must
    // still hold the player's choice when the network reports.
    payReward();
    isLoadingAdmobRewarded = false;
}

void AdsManager::UserEarnedRewardCallback() {
    Debug::Log("UserEarnedRewardCallback(Rewarded Interstitial) event received. Give Reward To User");
    Debug::Log("HandleRewardedAdRewarded event received. Give Reward To User");
}

void AdsManager::ShowRewardedVideoAd(RewardedAdnetwork network) {
    // This helper and showPrimary return whether they started a show, which lets the combined case
    // move on to the next source.
    auto showVideo = [this] {
        VideoAdNetwork* v = engine().service<VideoAdNetwork>();
        if (!v || !v->isInitialized() || !isUnityRewardedReady) return false;
        // Set before show(), which receives this controller, so a callback made during that call
        // already finds it true.
        unityRewardedShowing_ = true;
        v->show(unityRewardedId, this);
        return true;
    };
    auto showPrimary = [this] {
        // With no ad at all, the pointer test ends this without a load. With a held ad that cannot
        // be shown, IsAdmobRewardedLoaded requests a new one and returns false.
        if (!rewardVideoAd || !IsAdmobRewardedLoaded()) return false;
        ShowRewardedAd();
        return true;
    };
    auto showRewardedInterstitial = [this] {
        if (!rewardedInterstitialAd) return;
        rewardedInterstitialAd->show(
            alive([](AdsManager& a, const AdReward&) { a.UserEarnedRewardCallback(); }));
    };
    switch (network) {
        case RewardedAdnetwork::AdmobRewardedVideo:
            showPrimary();
            break;
        case RewardedAdnetwork::AdmobRewardedInterstitial:
            showRewardedInterstitial();
            break;
        case RewardedAdnetwork::UnityRewardedVideo:
            showVideo();
            break;
        case RewardedAdnetwork::FacebookRewardedVideo:
            break;
        case RewardedAdnetwork::UnityRewardedVideoOrAdmobRewardedVideoOrRewardedInterstitial:
            // Short-circuiting keeps it to one source: a started video ends the chain, otherwise
            // the primary is tried, and only if both decline is the rewarded interstitial
            // considered. The useRewardedInterstitialAd switch counts only here, not in the direct
            // case.
            if (!showVideo() && !showPrimary() && useRewardedInterstitialAd) showRewardedInterstitial();
            break;
    }
}

void AdsManager::ShowRewardedAdPriority() {
    // Offline, the player gets the no-internet panel and the readiness test below is not reached,
    // so no load is started.
    if (!isNetConnected) {
        show(NoInternet);
        return;
    }
    // When this is false it has already asked for a new ad, so a later try may succeed even if the
    // video or the no-ads panel comes up now.
    if (IsAdmobRewardedLoaded()) {
        ShowRewardedVideoAd(RewardedAdnetwork::AdmobRewardedVideo);
    } else if (isUnityRewardedReady) {
        ShowRewardedVideoAd(RewardedAdnetwork::UnityRewardedVideo);
    } else {
        show(NoadsAvailable);
        if (mediumBannerAd) {
            mediumBannerAd->hide();
            // Keeps a rectangle that is still loading hidden when its load finishes.
            isMediumBannerShowing = false;
        }
    }
}

void AdsManager::payReward() {
    // A receiver whose controller is not in the current scene is skipped (see RewardReceivers).
    const RewardReceivers& to = RewardReceivers::global();
    switch (currentRewardAdType) {
        case RewardAdType::FixedCoins:
            // The coins are stored before the receiver runs, so one that reads the balance sees
            // the new sum: 1200 becomes 1500.
            addCoins(kFixedCoinsReward);
            call(to.menuUpdateCoins);
            show(CashReward);
            call(to.menuHideRewardPanel);
            break;
        case RewardAdType::UnlockCar:
            // This case and the next two pay only through their receiver; if it is empty, nothing
            // is stored here, whereas the coin cases still add their coins.
            call(to.menuUnlockCar);
            break;
        case RewardAdType::RemoveAd:
            call(to.playRemoveAdsOnWatchAds);
            break;
        case RewardAdType::Skipplevel:
            call(to.playSkippLevel);
            break;
        case RewardAdType::DoubleCoins:
            // Adds twice RewardEarned to the balance: 250 earned adds 500. The doubling goes
            // through addSaturated as well, not only the final sum.
            addCoins(addSaturated(RewardEarned, RewardEarned));
            call(to.playRewarededDoubleCoin);
            show(DoubleCashReward);
            call(to.playHideRewardPanel);
            break;
    }
}
