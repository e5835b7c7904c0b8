// The reward dispatch with the play scene as the current scene: what a rewarded view watched to
// the end pays into the play controller, and that a reward arriving after the controller went
// is skipped, not dereferenced.

#include "ads/fake_networks.h"
#include "level_run_fixture.h"
#include "progress/keys.h"

using namespace platform;

namespace {

class PlayRewards : public LevelRun {
  protected:
    fake::AdLog journal;
    std::shared_ptr<fake::Primary> primary = std::make_shared<fake::Primary>(t.engine, journal);

    /// City 1, parked (150 coins paid), with a rewarded video loaded for the controller.
    void parked() {
        t.engine.setService<PrimaryAdNetwork>(primary);
        play("city", 1);
        AdsManager::Instance->admobRewardedVideoId = "unit/rewarded";
        AdsManager::Instance->RewardEarned = 150;
        FirebaseManager::Instance->admobAds = true;
        FirebaseManager::isVariablesFetched = true;
        run(0.5);
        gm().activePanel("completePanel");
        ASSERT_TRUE(AdsManager::Instance->rewardVideoAd);
    }
    /// The player presses a reward button of `type` and watches the video to its end.
    void watch(RewardAdType type) {
        AdsManager::Instance->currentRewardAdType = type;
        gm().showRewardedAd();
        primary->last("rewarded")->finish(true);
    }
    int coins() { return store->getInt(progress::kPlayerCoins); }
};

TEST_F(PlayRewards, DoubleCoinsPaysTheThreeHundredThePanelShows) {
    parked();
    gm().RewardPanel->setActive(true);
    watch(RewardAdType::DoubleCoins);
    EXPECT_EQ(coins(), 150 + 300);
    EXPECT_EQ(text(gm().completeLevelScore), "300");
    EXPECT_EQ(text(gm().completeTotalText), "450");
    EXPECT_FALSE(on(gm().doubleCoinsBtn));
    EXPECT_FALSE(on(gm().RewardPanel));
}

TEST_F(PlayRewards, SkipLevelMovesOnThreeSecondsLaterWithoutCoins) {
    parked();
    watch(RewardAdType::Skipplevel);
    EXPECT_TRUE(on(gm().loadingpanel));
    EXPECT_EQ(coins(), 150);
    run(3.1);
    EXPECT_EQ(store->getInt(progress::kLevelNo), 2);
}

TEST_F(PlayRewards, RemoveAdCountsOneMoreWatchedAdOfTheOffer) {
    parked();
    watch(RewardAdType::RemoveAd);
    EXPECT_EQ(store->getInt(progress::kWatchAds), 1);
    EXPECT_EQ(text(gm().noOfAdsLeft), "WATCH ADS 1/5");
}

TEST_F(PlayRewards, FixedCoinsAndUnlockCarPayWhatTheMenuIsNotThereToReceive) {
    parked();
    gm().RewardPanel->setActive(true);
    watch(RewardAdType::FixedCoins);
    EXPECT_EQ(coins(), 150 + 300);
    EXPECT_TRUE(on(gm().RewardPanel)) << "only the menu's reward panel is switched off";
    run(0.5);
    watch(RewardAdType::UnlockCar);
    EXPECT_EQ(coins(), 450);
}

TEST_F(PlayRewards, ARewardArrivingAfterThePlayControllerWentIsSkipped) {
    parked();
    AdsManager::Instance->currentRewardAdType = RewardAdType::DoubleCoins;
    gm().showRewardedAd();
    t.engine.loadScene("Main Menu");
    t.step();
    ASSERT_FALSE(GameManager::instance);
    for (RewardAdType type : {RewardAdType::Skipplevel, RewardAdType::RemoveAd, RewardAdType::DoubleCoins}) {
        AdsManager::Instance->currentRewardAdType = type;
        primary->last("rewarded")->finish(true);
        run(0.5);
        if (type != RewardAdType::DoubleCoins) AdsManager::Instance->ShowRewardedAdPriority();
    }
    EXPECT_EQ(coins(), 150 + 300) << "the controller's own steps still run";
    EXPECT_EQ(store->getInt(progress::kWatchAds), 0);
    EXPECT_EQ(t.engine.activeSceneName(), "Main Menu");
}

}  // namespace
