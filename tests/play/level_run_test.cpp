// The level run and its results: what the scene start builds, the coins, the completion and
// failure timelines, the progress rule, the leave countdown and the car's contact rules.

#include "level_run_fixture.h"

namespace {

using platform::Time;

// Builds the play scene for a chosen mode and level, then drives it by calling the game manager's
// panel operations and the car's contact callbacks directly and by letting time run. Results are
// read back from the panels, the stored keys, the analytics names and the active scene. Stored
// coins, progress and level counts are written before play(), so that the scene starts from them.
// A requested scene load takes effect on a following frame, so the tests step once more before
// they look at the new scene.
TEST_F(LevelRun, CityStartBuildsTheChosenLevelWithTheCarAtItsSpawn) {
    play("city", 2);
    EXPECT_EQ(gm().collisions, 4);
    // Level numbers count from 1 and the level objects from 0, so level 2 is child(1).
    EXPECT_TRUE(on(gm().cityLevels->child(1)));
    EXPECT_FALSE(on(gm().cityLevels->child(0)));
    EXPECT_FALSE(on(gm().modernEnv));
    EXPECT_EQ(car().transform().position(), gm().cityModePos->child(1)->transform().position());
    // The limit is shown with a leading zero and the running count without one: a limit of 4 gives
    // "0/04".
    EXPECT_EQ(text(gm().collisiontext), "0/04");
    EXPECT_EQ(analytics->names(), (std::vector<std::string>{"City_Level_Start_2"}));
    EXPECT_FALSE(on(gm().adsControlPanel));  // the offer begins at level 4
}

TEST_F(LevelRun, ModernStartUsesItsLimitAndScenery) {
    play("modern", 1);
    EXPECT_EQ(gm().collisions, 5);
    EXPECT_TRUE(on(gm().modernEnv));
    EXPECT_TRUE(on(gm().modernLevels->child(0)));
    EXPECT_EQ(text(gm().collisiontext), "0/05");
}

TEST_F(LevelRun, AnUnknownModeBuildsNothing) {
    play("desert", 1);
    EXPECT_EQ(t.engine.findObjectOfType<TestPlayer>(), nullptr);
    EXPECT_TRUE(analytics->names().empty());
}

TEST_F(LevelRun, TheCompletionPaysOnceAndStagesItsNineteenSeconds) {
    store->setInt("playerCoins", 1000);
    play("city", 1);
    // Asked for twice on purpose: 1000 + 150 must stay 1150, where a second payment would give
    // 1300.
    gm().activePanel("completePanel");
    gm().activePanel("completePanel");
    EXPECT_EQ(store->getInt("playerCoins"), 1150);
    EXPECT_EQ(text(gm().completeTotalText), "1150");
    EXPECT_TRUE(on(gm().adLoadingPanel));
    EXPECT_FALSE(on(gm().rccDashboard));
    // The waits add up from the completion: 2.05 s, 7.05 s and 19.05 s. The extra 0.05 s puts each
    // check just past the moment a stage is due.
    run(2.05);
    EXPECT_FALSE(on(gm().adLoadingPanel));
    EXPECT_TRUE(on(gm().DanceObj));
    EXPECT_FALSE(on(gm().ControlCanvas));
    EXPECT_FALSE(on(gm().Skipbtn));
    run(5.0);
    EXPECT_TRUE(on(gm().Skipbtn));
    EXPECT_FALSE(on(gm().completePanel));
    run(12.0);
    EXPECT_TRUE(on(gm().completePanel));
    EXPECT_FALSE(on(gm().DanceObj));
    EXPECT_TRUE(on(gm().NativeAdCanvas));
    EXPECT_TRUE(analytics->contains("city_Level_Complete_1"));
}

TEST_F(LevelRun, TheFailurePopUpRunsTwoRealSecondsEvenWhilePaused) {
    store->setInt("playerCoins", 700);
    play("modern", 1);
    gm().activePanel("failPanel");
    EXPECT_EQ(text(gm().failTotalText), "700");
    EXPECT_FALSE(on(gm().ControlCanvas));
    run(2.05);
    EXPECT_TRUE(on(gm().LevelFailedPopUp));
    // Slows game time to a thousandth while the pop-up is up. On game time the next 2.1 s would
    // count as about 0.002 s and the pop-up would stay.
    Time::setTimeScale(0.001);
    // 2.05 + 1.9 = 3.95 s after the failure the pop-up is still up; the 0.2 s below pass the 4 s
    // mark, where the fail panel replaces it.
    run(1.9);
    EXPECT_TRUE(on(gm().LevelFailedPopUp));
    run(0.2);
    EXPECT_FALSE(on(gm().LevelFailedPopUp));
    EXPECT_TRUE(on(gm().failPanel));
    EXPECT_TRUE(analytics->contains("modern_Level_Failed_1"));
}

// One row: the stored progress key, the level that is completed, the number of levels in the mode,
// and the key expected afterwards.
struct ProgressCase {
    int stored, level, levels;
    int expected;
};

class ProgressRule : public LevelRun, public ::testing::WithParamInterface<ProgressCase> {};

// The key rises when the completed level equals it and a further level exists: 5 of 30 gives 6.
// Replaying level 3 with the key at 5 leaves 5, and 30 of 30 stays 30, so the key never names a
// level beyond the last.
TEST_P(ProgressRule, OnlyTheNewestUnlockedLevelRaisesTheKeyByOne) {
    const ProgressCase& c = GetParam();
    levelsPerMode = c.levels;
    store->setInt("cityCompLevels", c.stored);
    play("city", c.level);
    gm().showCompletePanel();
    EXPECT_EQ(store->getInt("cityCompLevels"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Levels, ProgressRule,
                         ::testing::Values(ProgressCase{5, 5, 30, 6}, ProgressCase{5, 3, 30, 5},
                                           ProgressCase{30, 30, 30, 30}, ProgressCase{2, 2, 3, 3}));

TEST_F(LevelRun, PauseCrawlsAndResumeRestores) {
    store->setInt("playerCoins", 42);
    play("city", 1);
    gm().activePanel("pausePanel");
    // The slowed time scale is checked after a frame has passed, while the resume below is checked
    // at once.
    t.step(1);
    EXPECT_DOUBLE_EQ(Time::timeScale(), 0.001);
    EXPECT_TRUE(on(gm().pausePanel));
    EXPECT_EQ(text(gm().pauseTotalText), "42");
    gm().activePanel("resume");
    EXPECT_DOUBLE_EQ(Time::timeScale(), 1.0);
    EXPECT_FALSE(on(gm().pausePanel));
    gm().activePanel("Pausepanel");  // names match exactly; others do nothing
    EXPECT_FALSE(on(gm().pausePanel));
}

TEST_F(LevelRun, TheLeaveCountdownTakesThreeSecondsAndTheLastPressDecides) {
    play("city", 1);
    gm().activePanel("retry");
    EXPECT_TRUE(on(gm().loadingpanel));
    run(1.0);
    gm().activePanel("next");  // does not restart the countdown, only rewrites the choice
    // 2.9 s after the first press nothing has been stored yet. At 3.1 s the level number is 2; a
    // countdown restarted by the second press would have run until 4.0 s.
    run(1.9);
    EXPECT_EQ(t.engine.activeSceneName(), "buspark");
    EXPECT_EQ(store->getInt("levelNo"), 1);
    run(0.2);
    EXPECT_EQ(store->getInt("levelNo"), 2);
    t.step(1);
    // The scene has the same name before and after the reload, so this alone proves little; the
    // active level object below shows that it was rebuilt.
    EXPECT_EQ(t.engine.activeSceneName(), "buspark");
    EXPECT_TRUE(on(gm().cityLevels->child(1)));  // the rebuilt scene plays level 2
}

TEST_F(LevelRun, NextAfterTheLastLevelGoesHomeAndKeepsTheLevel) {
    play("city", 2);  // two levels per mode here: 2 is the last
    // Called directly, without the three-second countdown, so a single frame is enough for the
    // scene change.
    gm().goToNext();
    t.step(1);
    EXPECT_EQ(t.engine.activeSceneName(), "Main Menu");
    EXPECT_EQ(store->getInt("levelNo"), 2);
}

TEST_F(LevelRun, HomeLeavesAPausedLevelAfterThreeSeconds) {
    play("city", 1);
    gm().activePanel("pausePanel");
    t.step(1);
    gm().activePanel("home");
    // Three seconds of game time at the pause's scale of 0.001 would last 3000 real seconds, so
    // leaving must not hang on the paused scale.
    run(3.1);
    t.step(1);
    EXPECT_EQ(t.engine.activeSceneName(), "Main Menu");
}

TEST_F(LevelRun, ContactsCountOncePerHalfSecondAndFailOnlyAtTheLimit) {
    play("city", 1);
    platform::GameObject& cone = t.engine.createObject("cone");
    cone.setTag("obstacles");
    platform::GameObject& kerb = t.engine.createObject("kerb");
    car().onContactEnter(kerb);  // not an obstacle: never counted
    EXPECT_EQ(car().noofcollisions, 0);
    car().onContactEnter(cone);
    run(0.3);
    car().onContactEnter(cone);  // within the cool-down
    EXPECT_EQ(car().noofcollisions, 1);
    // The cool-down runs from the last counted contact. Had the ignored contact at 0.3 s restarted
    // it, this one at 0.6 s would be ignored too.
    run(0.3);
    car().onContactEnter(cone);  // 0.6 s after the first
    EXPECT_EQ(car().noofcollisions, 2);
    EXPECT_EQ(text(gm().collisiontext), "2/04");
    // Two more contacts, each past the cool-down, bring the count from 2 to the city limit of 4.
    for (int i = 0; i < 2; ++i) {
        run(0.6);
        car().onContactEnter(cone);
    }
    EXPECT_EQ(car().noofcollisions, 4);
    EXPECT_FALSE(on(gm().ControlCanvas));  // the failure started at the limit
    // Covers the two seconds before the failure pop-up and its own two seconds, with half a second
    // to spare.
    run(4.5);
    EXPECT_TRUE(on(gm().failPanel));
    // Hidden by hand so that a second failure would be seen switching it on again within the same
    // 4.5 s.
    gm().failPanel->setActive(false);
    run(0.6);
    car().onContactEnter(cone);  // above the limit: counted, no second failure
    EXPECT_EQ(car().noofcollisions, 5);
    run(4.5);
    EXPECT_FALSE(on(gm().failPanel));
}

TEST_F(LevelRun, TheFinishCountsOnceAndCelebrates) {
    store->setInt("playerCoins", 0);
    play("city", 1);
    platform::GameObject& finish = t.engine.createObject("bay");
    finish.setTag("finish");
    platform::GameObject& other = t.engine.createObject("sensor");
    car().onTriggerEnter(other);
    EXPECT_EQ(car().triggercount, 0);
    // Two entries into the finish must count once and pay once: 150 coins, not 300.
    car().onTriggerEnter(finish);
    car().onTriggerEnter(finish);
    EXPECT_EQ(car().triggercount, 1);
    EXPECT_TRUE(t.log.contains("Random : "));
    EXPECT_EQ(store->getInt("playerCoins"), 150);
    EXPECT_NE(t.engine.findPath("Figure"), nullptr);
}

TEST_F(LevelRun, LevelThirtyHasNoSkipButtonAndEvenLevelsFromFourOfferTheAdFreeDay) {
    levelsPerMode = 30;
    struct Case {
        int level;
        bool skip, offer;
    };
    // The offer needs an even level of at least 4: 30 and 4 qualify, 2 is too low, 29 and 5 are
    // odd. The skip button is missing at 30 alone among these.
    for (const Case& c : {Case{30, false, true}, Case{29, true, false}, Case{4, true, true}, Case{2, true, false},
                          Case{5, true, false}}) {
        store->setInt("WatchAds", 3);
        play("city", c.level);
        EXPECT_EQ(on(gm().skipLevelBtn), c.skip) << c.level;
        EXPECT_EQ(on(gm().adsControlPanel), c.offer) << c.level;
        if (c.offer) {
            EXPECT_EQ(text(gm().noOfAdsLeft), "WATCH ADS 3/5");
        }
        // Goes back to the menu between rounds, with a frame for the load to happen, so that each
        // case starts a new play scene.
        t.engine.loadScene("Main Menu");
        t.step(1);
    }
}

}  // namespace

namespace {

// One row: the stored count of watched ads (nullopt leaves the key unwritten), the count after one
// more ad, whether the ad-free day begins, and the label shown.
struct WatchCase {
    std::optional<int> stored;
    int after;
    bool dayBegins;
    std::string text;
};

class WatchAdsOffer : public LevelRun, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(WatchAdsOffer, EachPaidAdCountsAndTheFifthStartsTheAdFreeDay) {
    const WatchCase& c = GetParam();
    if (c.stored) store->setInt("WatchAds", *c.stored);
    // Fixes the calendar date, so that the year stored when the day begins is known to be 2026.
    t.engine.clock().set(*platform::LocalClock::parse("2026-03-14T10:00:00"));
    play("city", 4);
    // Drops the events of the scene start, so that the check below sees what the watched ad itself
    // records.
    analytics->clear();
    gm().RemoveAdsOnWatchAds();
    EXPECT_EQ(store->getInt("WatchAds"), c.after);
    EXPECT_EQ(AdsManager::isAdsRemovedByReward, c.dayBegins);
    EXPECT_EQ(text(gm().noOfAdsLeft), c.text);
    EXPECT_EQ(on(gm().adsFreeForDayPanel), c.dayBegins);
    EXPECT_EQ(analytics->contains("Remove_Ads_For_24_Hours"), c.dayBegins);
    EXPECT_EQ(store->getInt("Year"), c.dayBegins ? 2026 : 0);
    if (c.dayBegins) {
        EXPECT_FALSE(on(gm().adsControlPanel));
        EXPECT_TRUE(t.log.contains("Ads Are Removed For 24 Hours"));
    }
}

// With 4 stored, the fifth ad starts the day but the count and label stay at 4. With 5 already
// stored, another ad changes nothing and starts no day.
INSTANTIATE_TEST_SUITE_P(Counts, WatchAdsOffer,
                         ::testing::Values(WatchCase{std::nullopt, 1, false, "WATCH ADS 1/5"},
                                           WatchCase{3, 4, false, "WATCH ADS 4/5"},
                                           WatchCase{4, 4, true, "WATCH ADS 4/5"},
                                           WatchCase{5, 5, false, "WATCH ADS 5/5"}));

TEST_F(LevelRun, TheOfferPanelsCloseAndTheNoInternetNoticeFollowsReachability) {
    // Level 4 is the first to open the offer panel, which the later checks need to find open.
    play("city", 4);
    gm().noInternetAvailable();
    EXPECT_FALSE(on(gm().noInternetPanel));
    device->overrideReachability(platform::Reachability::NotReachable);
    gm().noInternetAvailable();
    EXPECT_TRUE(on(gm().noInternetPanel));
    gm().noInternetExit();
    EXPECT_FALSE(on(gm().noInternetPanel));
    // Closing the notice leaves the offer open; it has its own exit.
    EXPECT_TRUE(on(gm().adsControlPanel));
    gm().adsControlExit();
    EXPECT_FALSE(on(gm().adsControlPanel));
    // Opened by hand, since no ad-free day begins in this test.
    gm().adsFreeForDayPanel->setActive(true);
    gm().adsFreeForDayClose();
    EXPECT_FALSE(on(gm().adsFreeForDayPanel));
}

}  // namespace
