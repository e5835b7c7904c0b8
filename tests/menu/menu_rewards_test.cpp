// Rewarded videos paid while the menu is the current scene, from either network: what each
// reward type pays into the menu (coins and their counter, the free-coins offer closed, a video
// towards the car on show), that the play scene's kinds change nothing here, and the journal of
// the view. The free-coins and unlock kinds are asked for by the menu's own buttons.

#include <functional>

#include "menu_fixture.h"

using namespace platform;

namespace {

struct Up {
    MenuApp app;
    MenuManager* mm = nullptr;
    AdsManager* ads = nullptr;
    explicit Up(bool videoNetwork) {
        app.withFakeAds();
        if (videoNetwork) app.primaryAds->behaviour.noFill = {"rewarded"};
        mm = &app.start();
        ads = AdsManager::Instance.get();
        // The shipped controller's video network game id is scene data the fixture leaves out.
        app.videoAds->initialize("5071234", true, ads);
        app.loadAds();
        ads->RewardEarned = 150;
        for (auto* panel : {&ads->CashReward, &ads->DoubleCashReward}) {
            GameObject& o = app.t.engine.createObject("panel");
            o.setActive(false);
            *panel = &o;
        }
        mm->nextCar();  // car 2 on show
        mm->RewardPanelShow();
        app.ads.clear();
        app.analytics->clear();
    }
    /// A tap on the control at `path`; its calls run in the next frame.
    void click(const std::string& path) {
        app.t.engine.findPath(path)->getComponent<Button>()->click();
        app.t.step();
    }
    /// The shown video is watched to its end.
    void watch(bool videoNetwork) {
        if (videoNetwork)
            app.videoAds->finish(VideoShowCompletion::Completed);
        else
            app.primaryAds->last("rewarded")->finish(true);
        app.t.step(2);
    }
    int coins() const { return app.store->getInt("playerCoins"); }
};

TEST(MenuRewards, EachRewardTypePaysIntoTheMenuOrNothingWhereItsReceiverIsThePlayScene) {
    struct Case {
        const char* name;
        std::function<void(Up&)> ask;
        int coins;
        const char* progress;  // of car 2
        bool rewardPanel, cash, doubleCash;
        std::vector<std::string> events;
    };
    auto typed = [](RewardAdType type) {
        return [type](Up& up) {
            up.ads->currentRewardAdType = type;
            up.mm->showRewardedAd();
        };
    };
    const Case cases[] = {
        {"free coins",
         [](Up& up) {
             up.ads->currentRewardAdType = RewardAdType::UnlockCar;  // left by an earlier button
             up.click("PanelCanvas/RewardPanel/Card/WatchButton");
         },
         1300,
         "Unlock Car 0/2",
         false,
         true,
         false,
         {}},
        {"unlock car",
         [](Up& up) {
             up.ads->currentRewardAdType = RewardAdType::DoubleCoins;
             up.click("MenuCanvas/garagePanel/buyBtn/Videos");
         },
         1000,
         "Unlock Car 1/2",
         true,
         false,
         false,
         {"Rewarded_Seen_For_Car_2"}},
        {"remove ads", typed(RewardAdType::RemoveAd), 1000, "Unlock Car 0/2", true, false, false, {}},
        {"skip level", typed(RewardAdType::Skipplevel), 1000, "Unlock Car 0/2", true, false, false, {}},
        {"double coins", typed(RewardAdType::DoubleCoins), 1300, "Unlock Car 0/2", true, false, true, {}},
    };
    for (bool videoNetwork : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(videoNetwork ? "video network, " : "primary network, ") + c.name);
            Up up(videoNetwork);
            c.ask(up);
            up.watch(videoNetwork);
            // The fakes' journal: "primary:rewarded:..." or "video:PLACEMENT:...".
            const std::string ad = videoNetwork ? "video:" + up.ads->unityRewardedId : "primary:rewarded";
            EXPECT_EQ(up.app.ads.count(ad + ":show"), 1u);
            EXPECT_EQ(up.app.ads.count(
                          ad + ":" +
                          (videoNetwork ? videoCompletionName(VideoShowCompletion::Completed) : "reward")),
                      1u);
            EXPECT_EQ(up.coins(), c.coins);
            // Only the fixed-coins payout refreshes the menu's counter (doubled coins belong to
            // the play scene's complete panel).
            EXPECT_EQ(up.mm->coinText->text, c.name == std::string("free coins") ? "1300" : "1000");
            EXPECT_EQ(up.mm->adtounlock->text, c.progress);
            EXPECT_EQ(up.mm->numOfAdsToUnlockCarText->text, c.progress);
            EXPECT_EQ(up.mm->RewardPanel->activeSelf(), c.rewardPanel);
            EXPECT_EQ(up.ads->CashReward->activeSelf(), c.cash);
            EXPECT_EQ(up.ads->DoubleCashReward->activeSelf(), c.doubleCash);
            EXPECT_EQ(up.app.analytics->names(), c.events);
            EXPECT_FALSE(up.app.store->hasKey("WatchAds"));
            EXPECT_EQ(up.app.t.engine.activeSceneName(), "Main Menu");
        }
}

TEST(MenuRewards, TheUnlockButtonsVideosUnlockTheCarOnShowWhenTheyPay) {
    Up up(false);
    up.click("MenuCanvas/garagePanel/buyBtn/Videos");
    up.watch(false);
    // The player browses on while the next video plays: it counts for the car on show then.
    up.click("MenuCanvas/garagePanel/buyBtn/Videos");
    up.mm->nextCar();
    up.watch(false);
    EXPECT_EQ(up.app.store->getInt("videosLeftToUnlockCar2"), 1);
    EXPECT_EQ(up.app.store->getInt("videosLeftToUnlockCar3"), 1);
    up.mm->previousCar();
    up.click("MenuCanvas/garagePanel/buyBtn/Videos");
    up.watch(false);
    EXPECT_EQ(up.app.store->getInt("unlockcarno2"), 1);
    EXPECT_TRUE(up.mm->carUnlockedCongPanel->activeSelf());
    EXPECT_FALSE(up.mm->buyBtn->activeSelf());
    EXPECT_EQ(up.app.analytics->names(),
              (std::vector<std::string>{"Rewarded_Seen_For_Car_2", "Rewarded_Seen_For_Car_3",
                                        "Car_2_Unlocked_With_Rewarded"}));
}

TEST(MenuRewards, ASkippedVideoPaysNothing) {
    for (bool videoNetwork : {false, true}) {
        SCOPED_TRACE(videoNetwork ? "video network" : "primary network");
        Up up(videoNetwork);
        up.click("PanelCanvas/RewardPanel/Card/WatchButton");
        if (videoNetwork)
            up.app.videoAds->finish(VideoShowCompletion::Skipped);
        else
            up.app.primaryAds->last("rewarded")->finish(false);
        up.app.t.step(2);
        EXPECT_EQ(up.coins(), 1000);
        EXPECT_TRUE(up.mm->RewardPanel->activeSelf());
        EXPECT_FALSE(up.ads->CashReward->activeSelf());
    }
}

}  // namespace
