// Rewarded ads: the fixed order of the sources with the no-internet and no-ads panels, and the
// reward dispatch: what each reward type pays, that a view pays once at most, and that absent
// receivers are skipped.

#include <gtest/gtest.h>

#include "ads/RewardReceivers.h"
#include "ads_fixture.h"
#include "progress/keys.h"

using namespace platform;

namespace {

/// Records the receivers' calls for one test and puts the process-wide table back after it.
struct RecordingReceivers {
    // Copied by the member initialiser, so the old table is taken before the constructor body
    // empties it.
    RewardReceivers saved = RewardReceivers::global();
    std::vector<std::string> calls;
    explicit RecordingReceivers(bool filled = true) {
        RewardReceivers& r = RewardReceivers::global();
        r = RewardReceivers{};
        // Stopping here leaves each receiver empty, which is how a test gets absent receivers.
        if (!filled) return;
        // Each callback holds this object's address and the name's pointer. The object must stay
        // where it was built, and the names must be string literals.
        auto rec = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
        r.menuUpdateCoins = rec("menu.updateCoins");
        r.menuHideRewardPanel = rec("menu.RewardPanel off");
        r.menuUnlockCar = rec("menu.updateRewardedAdsToUnlockCar");
        r.playRemoveAdsOnWatchAds = rec("play.RemoveAdsOnWatchAds");
        r.playSkippLevel = rec("play.SkippLevel");
        r.playRewarededDoubleCoin = rec("play.RewarededDoubleCoin");
        r.playHideRewardPanel = rec("play.RewardPanel off");
    }
    ~RecordingReceivers() { RewardReceivers::global() = saved; }
};

/// A controller up with every switch on, its four panels off, 1000 coins saved.
struct Up {
    // Declared before `ads`, which points at the controller started through it and is only set in
    // the constructor body.
    AdsApp app;
    AdsManager* ads = nullptr;
    // The two sets name what fails to fill: formats such as "rewarded" for the primary network,
    // placements such as "Android_Rewarded" for the video one. Left empty, both networks have a
    // rewarded ad ready.
    explicit Up(std::set<std::string> primaryNoFill = {}, std::set<std::string> videoNoFill = {}) {
        app.store->setInt(progress::kPlayerCoins, 1000);
        const auto withPanels = [this](AdsManager& a) {
            configureAll(a);
            // The coin rewards below end at 1300, which is the saved 1000 plus 300, twice this
            // value.
            a.RewardEarned = 150;
            // The list holds the addresses of the panel members, so each gets an object of its
            // own. All start inactive, so a panel found active later was switched on by the
            // controller.
            for (auto* panel : {&a.NoInternet, &a.NoadsAvailable, &a.CashReward, &a.DoubleCashReward}) {
                GameObject& o = app.t.engine.createObject("panel");
                o.setActive(false);
                *panel = &o;
            }
        };
        ads = &app.startSettled(withPanels, std::move(primaryNoFill), std::move(videoNoFill));
    }
    // Dereferences the panel, so it only suits the four that the constructor fills.
    bool on(const AdsManager::Object& panel) const { return panel->activeSelf(); }
    int coins() const { return app.store->getInt(progress::kPlayerCoins); }
};

// Each row makes the sources ready or not, asks once, and compares the whole journal, so an extra
// request or a changed order fails as well. Offline both ads are ready and still neither is shown:
// the connection is tested before the sources.
TEST(RewardedAds, ThePriorityTriesThePrimaryNetworkFirstThenTheVideoPlacementElseShowsAPanel) {
    struct Case {
        const char* name;
        bool online, primaryReady, videoReady;
        // Everything written by the one ask, in order. The network's answers are missing because
        // no frame runs after it.
        std::vector<std::string> journal;
        bool noInternet, noAds;
    };
    for (const Case& c : {
             Case{"offline", false, true, true, {}, true, false},
             Case{"both", true, true, true, {"primary:rewarded:show"}, false, false},
             Case{"primary only", true, true, false, {"primary:rewarded:show"}, false, false},
             Case{"video only",
                  true,
                  false,
                  true,
                  {"primary:rewarded:load", "video:Android_Rewarded:show"},
                  false,
                  false},
             Case{"neither", true, false, false, {"primary:rewarded:load", "primary:mrec:hide"}, false, true},
         }) {
        SCOPED_TRACE(c.name);
        Up up(c.primaryReady ? std::set<std::string>{} : std::set<std::string>{"rewarded"},
              c.videoReady ? std::set<std::string>{} : std::set<std::string>{"Android_Rewarded"});
        // The rectangle has to be showing first, or the "neither" row would have nothing to hide.
        up.ads->ShowMediumRectBanner();
        // The connection goes only after start-up, so the ads had already loaded when it dropped.
        if (!c.online) up.app.offline();
        // The frame lets the controller notice the lost connection before it is asked for an ad.
        up.app.t.step();
        // Drops the entries of the set-up, such as the rectangle's show, which would spoil the
        // exact comparison.
        up.app.ads.clear();
        up.ads->ShowRewardedAdPriority();
        EXPECT_EQ(up.app.ads.entries, c.journal);
        EXPECT_EQ(up.on(up.ads->NoInternet), c.noInternet);
        EXPECT_EQ(up.on(up.ads->NoadsAvailable), c.noAds);
        if (c.online) {
            EXPECT_EQ(up.ads->isMediumBannerShowing, !c.noAds) << "no ads: the medium rectangle hides";
        }
    }
}

// No frame runs between the two asks, so the first load is still unanswered when the second is
// made, and that does not hold the second one back.
TEST(RewardedAds, AskingTwiceWithNothingReadyStartsTwoLoads) {
    Up up({"rewarded"}, {"Android_Rewarded"});
    up.ads->ShowRewardedAdPriority();
    // Switched off by hand, so that the last check proves the second ask turned it on again.
    up.ads->NoadsAvailable->setActive(false);
    up.ads->ShowRewardedAdPriority();
    EXPECT_EQ(up.app.ads.count("primary:rewarded:load"), 2u);
    EXPECT_TRUE(up.on(up.ads->NoadsAvailable));
    // An ad-free day does not take rewarded ads away.
    Up day;
    // The flag is static and belongs to no single controller. It is set once `day` has settled, so
    // the ad shown next was loaded before the ad-free time began.
    AdsManager::isAdsRemovedByReward = true;
    day.ads->ShowRewardedAdPriority();
    EXPECT_TRUE(day.app.ads.has("primary:rewarded:show"));
}

TEST(RewardedAds, EachRewardTypePaysIntoItsReceivers) {
    struct Case {
        RewardAdType type;
        int coins;
        // Compared as a sequence: the coin display is updated before the reward panel is hidden.
        std::vector<std::string> calls;
        bool cash, doubleCash;
    };
    // Ten runs: five reward types through each network, with the same payout expected from both.
    for (bool video : {false, true})
        for (const Case& c : {
                 Case{RewardAdType::FixedCoins,
                      1300,
                      {"menu.updateCoins", "menu.RewardPanel off"},
                      true,
                      false},
                 Case{RewardAdType::UnlockCar, 1000, {"menu.updateRewardedAdsToUnlockCar"}, false, false},
                 Case{RewardAdType::RemoveAd, 1000, {"play.RemoveAdsOnWatchAds"}, false, false},
                 Case{RewardAdType::Skipplevel, 1000, {"play.SkippLevel"}, false, false},
                 Case{RewardAdType::DoubleCoins,
                      1300,
                      {"play.RewarededDoubleCoin", "play.RewardPanel off"},
                      false,
                      true},
             }) {
            SCOPED_TRACE(std::string(video ? "video " : "primary ") + std::to_string(int(c.type)));
            // Built before `up` and so destroyed after it: the callbacks stay valid for as long as
            // the controller lives.
            RecordingReceivers receivers;
            // Without a primary fill the ask falls through to the video placement.
            Up up(video ? std::set<std::string>{"rewarded"} : std::set<std::string>{});
            up.ads->currentRewardAdType = c.type;
            up.ads->ShowRewardedAdPriority();
            // The primary ad's finish() calls back at once, while the video one posts its
            // completion. The frame stepped afterwards delivers the latter.
            if (video)
                up.app.video->finish(VideoShowCompletion::Completed);
            else
                up.app.primary->last("rewarded")->finish(true);
            up.app.t.step();
            EXPECT_EQ(up.coins(), c.coins);
            EXPECT_EQ(receivers.calls, c.calls);
            EXPECT_EQ(up.on(up.ads->CashReward), c.cash);
            EXPECT_EQ(up.on(up.ads->DoubleCashReward), c.doubleCash);
            EXPECT_EQ(up.ads->currentRewardAdType, c.type) << "kept after the payout";
            if (video) {
                EXPECT_TRUE(up.app.logged("Unity Ads Rewarded Ad Completed"));
            }
        }
}

TEST(RewardedAds, AbsentReceiversAreSkippedAndTheControllersOwnStepsStillRun) {
    // One empty table serves all five runs and is put back at the end of the test.
    RecordingReceivers none(false);
    for (RewardAdType type : {RewardAdType::FixedCoins, RewardAdType::UnlockCar, RewardAdType::RemoveAd,
                              RewardAdType::Skipplevel, RewardAdType::DoubleCoins}) {
        Up up;
        up.ads->currentRewardAdType = type;
        up.ads->ShowRewardedAdPriority();
        // No frame follows: the fake runs the reward callback inside finish(), so coins and panels
        // must already be right when it returns.
        up.app.primary->last("rewarded")->finish(true);
        const bool coins = type == RewardAdType::FixedCoins || type == RewardAdType::DoubleCoins;
        EXPECT_EQ(up.coins(), coins ? 1300 : 1000) << int(type);
        EXPECT_EQ(up.on(up.ads->CashReward), type == RewardAdType::FixedCoins);
        EXPECT_EQ(up.on(up.ads->DoubleCashReward), type == RewardAdType::DoubleCoins);
    }
}

// The reward type is left at its default, FixedCoins, so a paid view ends at 1000 + 300 = 1300.
// Paying for each report would give 1600 after two and 1900 after three.
TEST(RewardedAds, AViewPaysOnlyWhenWatchedToTheEndAndThenExactlyOnce) {
    struct Case {
        const char* name;
        bool video;
        // For the primary network only Completed counts as watched; other values close the ad with
        // no reward callback.
        VideoShowCompletion how;  // video: the completion; primary: Completed = watched
        int answers;              // how many completions or reward callbacks arrive
        int coins;
    };
    for (const Case& c : {
             Case{"primary watched", false, VideoShowCompletion::Completed, 1, 1300},
             Case{"primary watched, reward reported twice", false, VideoShowCompletion::Completed, 2, 1300},
             Case{"primary closed early", false, VideoShowCompletion::Skipped, 1, 1000},
             Case{"video completed", true, VideoShowCompletion::Completed, 1, 1300},
             Case{"video completed, reported three times", true, VideoShowCompletion::Completed, 3, 1300},
             Case{"video skipped", true, VideoShowCompletion::Skipped, 1, 1000},
             Case{"video unknown", true, VideoShowCompletion::Unknown, 1, 1000},
         }) {
        SCOPED_TRACE(c.name);
        RecordingReceivers receivers;
        Up up(c.video ? std::set<std::string>{"rewarded"} : std::set<std::string>{});
        up.ads->ShowRewardedAdPriority();
        if (c.video)
            up.app.video->finish(c.how, c.answers);
        else
            up.app.primary->last("rewarded")->finish(c.how == VideoShowCompletion::Completed, c.answers);
        if (!c.video) {
            EXPECT_FALSE(up.ads->isLoadingAdmobRewarded);
            EXPECT_TRUE(up.app.ads.has("primary:rewarded:load")) << "the next one is asked for on close";
        }
        // The video completions wait in the main-thread queue, so the balance means nothing until
        // a frame has run.
        up.app.t.step(2);
        EXPECT_EQ(up.coins(), c.coins);
        if (c.video) {
            // The placement counts as used after any ending, skipped and unknown ones included.
            EXPECT_FALSE(up.ads->isUnityRewardedReady);
        }
    }
}

// The payout follows the type held when the completion arrives, not the one held when the ad was
// shown.
TEST(RewardedAds, ASecondButtonPressedBeforeTheRewardArrivesDecidesWhatItPays) {
    RecordingReceivers receivers;
    Up up({"rewarded"});
    up.ads->currentRewardAdType = RewardAdType::FixedCoins;
    up.ads->ShowRewardedAdPriority();
    up.ads->currentRewardAdType = RewardAdType::DoubleCoins;  // another reward button, while it plays
    up.app.video->finish(VideoShowCompletion::Completed);
    up.app.t.step();
    // Both types pay 300, so the balance cannot tell them apart; the receivers' calls and the
    // panels do.
    EXPECT_EQ(up.coins(), 1300);
    EXPECT_EQ(receivers.calls,
              (std::vector<std::string>{"play.RewarededDoubleCoin", "play.RewardPanel off"}));
    EXPECT_FALSE(up.on(up.ads->CashReward));
    EXPECT_TRUE(up.on(up.ads->DoubleCashReward));
}

TEST(RewardedAds, TheVideoPlacementIsLoadedAgainAfterEveryView) {
    Up up({"rewarded"});
    for (VideoShowCompletion how : {VideoShowCompletion::Skipped, VideoShowCompletion::Completed}) {
        // Cleared for each view, so the count below covers that view's reload alone.
        up.app.ads.clear();
        up.ads->ShowRewardedAdPriority();
        up.app.video->finish(how);
        // Just over one three-second round of the video loop: long enough for one reload, too
        // short for two.
        up.app.t.simulate(3.1);
        EXPECT_EQ(up.app.ads.count("video:Android_Rewarded:load"), 1u);
        EXPECT_TRUE(up.ads->isUnityRewardedReady);
    }
}

}  // namespace
