// The controller's start-up: its defaults, the test ids, the wait for the remote settings before
// the primary network starts and loads, the video network's retry loop, and the frame tick that
// destroys banners when the connection drops or an ad-free day runs.

#include <gtest/gtest.h>

#include "ads_fixture.h"

using namespace platform;

namespace {

// The order matters, because the tests compare it as a sequence. The app-open load is not in it
// and is filtered out before the comparison.
const std::vector<std::string> kFirstLoads = {"primary:banner:load",   "primary:interstitial:load",
                                              "primary:rewarded:load", "primary:onetime:load",
                                              "primary:mrec:load",     "primary:native:load"};

/// The loads the journal holds, in order.
std::vector<std::string> loads(const fake::AdLog& log) {
    std::vector<std::string> out;
    // Only entries ending in ":load" pass; ":loaded" does not. The length test keeps size() - 5
    // from wrapping round on a short entry.
    for (const std::string& e : log.entries)
        if (e.size() > 5 && e.compare(e.size() - 5, 5, ":load") == 0) out.push_back(e);
    return out;
}

TEST(AdsStartUp, DefaultsAreThoseTheScenesExpect) {
    // A bare controller, never started, so these are the values of the members themselves.
    AdsManager ads;
    EXPECT_EQ(ads.timeToLoadAds, 3);
    // The two placement names recur in the journal's entries and in the video fake's noFill sets,
    // so changing a default breaks those tests too.
    EXPECT_EQ(ads.unityInterstitialId, "Android_Interstitial");
    EXPECT_EQ(ads.unityRewardedId, "Android_Rewarded");
    EXPECT_FALSE(ads.testMode);
    EXPECT_EQ(ads.RewardEarned, 0) << "scene data gives it";
    EXPECT_EQ(ads.currentRewardAdType, RewardAdType::FixedCoins);
}

TEST(AdsStartUp, TheBannerWidthIsAQuarterOfTheScreenTruncatedAndLoggedAsAnError) {
    // 1081 / 4 is 270.25 and gives 270; 2 / 4 is 0.5 and gives 0.
    for (auto [pixels, width] : {std::pair{1080, 270}, {1081, 270}, {1920, 480}, {2, 0}}) {
        AdsApp app;
        // Set before the controller starts, because the width is worked out during its start.
        app.input->setScreenSize({pixels, 720});
        AdsManager& ads = app.startWithController();
        EXPECT_EQ(ads.adwidth, width) << pixels;
        // An assertion that ends the test, since front() on an empty list is undefined.
        ASSERT_FALSE(app.t.log.lines().empty());
        // The width must be the very first line logged, ahead of other start-up messages.
        EXPECT_EQ(app.t.log.lines().front().text, std::to_string(width));
        EXPECT_EQ(app.t.log.lines().front().level, LogLevel::Error);
    }
}

TEST(AdsStartUp, TestModeUsesThePublishedIdsAndLeavesTheVideoNetworkLive) {
    AdsApp app;
    AdsManager& ads = app.startWithController([](AdsManager& a) {
        configureAll(a);
        // Set after configureAll, so the check further down proves that an id already filled in is
        // replaced.
        a.admobInterstitialId = "ca-app-pub-1/live";
    });
    // Four kinds of banner share one test id.
    for (const std::string* id : {&ads.admobAdaptiveBannerId, &ads.admobNormalBannerId,
                                  &ads.admobSmartBannerId, &ads.admobMediumRectBannerId})
        EXPECT_EQ(*id, kTestBannerId);
    EXPECT_EQ(ads.admobAppOpenId, kTestAppOpenId);
    EXPECT_EQ(ads.admobInterstitialId, kTestInterstitialId);
    EXPECT_EQ(ads.admobInterstitialOneTimeShowId, kTestInterstitialId)
        << "both interstitials share one test id";
    EXPECT_EQ(ads.admobRewardedVideoId, kTestRewardedId);
    EXPECT_EQ(ads.admobRewardedInterstitialId, kTestRewardedInterstitialId);
    EXPECT_EQ(ads.admobNativeId, kTestNativeId);
    EXPECT_EQ(app.video->initGameId, "5071234");
    // The fake's field starts out true, so false here shows that the controller really passed it.
    EXPECT_FALSE(app.video->initTestMode);
}

TEST(AdsStartUp, ThePrimaryNetworkWaitsForTheRemoteSettingsAndItsSwitch) {
    struct Case {
        const char* name;
        // admobAds is applied only when the settings are fetched at once; the late row takes the
        // fetch's own values. lateSwitch turns the flag on afterwards.
        bool fetchedAtOnce, admobAds, lateSwitch;
        bool started;
    };
    for (const Case& c :
         {Case{"admobAds off", true, false, false, false}, Case{"admobAds on", true, true, false, true},
          Case{"settings arrive late", false, true, false, true},
          Case{"admobAds switched on by a later fetch", true, false, true, true}}) {
        SCOPED_TRACE(c.name);
        AdsApp app;
        AdsManager& ads = app.startWithController(configureAll);
        if (c.fetchedAtOnce) app.fetchRemote([&](FirebaseManager& f) { f.admobAds = c.admobAds; });
        // Ten seconds is far longer than a start takes, so this shows that the wait does not time
        // out and start the network anyway.
        app.t.simulate(10.0);
        if (!c.fetchedAtOnce) {
            EXPECT_FALSE(app.ads.has("primary:sdk:init")) << "nothing before the settings";
            app.fetchRemote();
        }
        if (c.lateSwitch) {
            EXPECT_FALSE(app.ads.has("primary:sdk:init"));
            // Written straight into the settings with no new fetch, so the controller must still
            // be looking at the switch to start.
            app.remote->admobAds = true;
        }
        app.t.simulate(1.0);
        EXPECT_EQ(app.ads.has("primary:sdk:init"), c.started);
        EXPECT_EQ(ads.isAdsInitialized, c.started);
        // Video and app-open loads come at times of their own, so they are taken out before the
        // order is compared.
        std::vector<std::string> primaryLoads;
        for (const std::string& e : loads(app.ads))
            if (e.rfind("primary:", 0) == 0 && e != "primary:appopen:load") primaryLoads.push_back(e);
        // A network that was never started must have loaded nothing at all, not merely less.
        EXPECT_EQ(primaryLoads, c.started ? kFirstLoads : std::vector<std::string>{});
        // The video network starts whatever the settings say, and keeps its placements loaded.
        EXPECT_EQ(app.ads.count("video:sdk:init"), 1u);
        EXPECT_TRUE(ads.isUnityInterstitialReady);
        EXPECT_TRUE(ads.isUnityRewardedReady);
    }
}

// The switches are read once, when the first loads are made. Setting them later brings no load in
// the ten seconds that follow.
TEST(AdsStartUp, TheFirstLoadsFollowTheRemoteSwitchesAsTheyAreWhenTheNetworkIsUp) {
    AdsApp app;
    app.startWithController(configureAll);
    app.fetchRemote([](FirebaseManager& f) {
        // Together with the next line this turns four switches off, and four loads are missing
        // from the list below: banner, one-time interstitial, medium rectangle and app-open.
        f.adaptivebannerad = f.istaptostart = f.isAppOpenAd = false;
        f.isMediumRectBanner = false;
    });
    // Two frames are enough for the network to answer its start and for the first loads to be
    // made.
    app.t.step(2);
    // Switched on after the loads were made: nothing follows from it.
    app.remote->adaptivebannerad = app.remote->istaptostart = true;
    app.t.simulate(10.0);
    // The video loads come last because their loop first waits two seconds. Both fill, so neither
    // is repeated.
    EXPECT_EQ(loads(app.ads), (std::vector<std::string>{
                                  "primary:interstitial:load", "primary:rewarded:load", "primary:native:load",
                                  "video:Android_Interstitial:load", "video:Android_Rewarded:load"}));
}

TEST(AdsStartUp, OfflineAtStartUpTheInterstitialsAreNeverLoadedInThisRun) {
    AdsApp app;
    // Cut before the start, so the first loads are due while there is no connection.
    app.offline();
    AdsManager& ads = app.startWithController(configureAll);
    app.fetchRemote();
    // The network starts and passes its first loads in this second; going online afterwards does
    // not bring the skipped ones back.
    app.t.simulate(1.0);
    app.online();
    app.t.simulate(10.0);
    for (const char* e : {"primary:banner:load", "primary:interstitial:load", "primary:onetime:load",
                          "primary:rewarded:load", "primary:mrec:load"})
        EXPECT_FALSE(app.ads.has(e)) << e;
    EXPECT_FALSE(ads.IsAdmobInterstitialLoaded());
    // The native request and the app-open loads test no connectivity.
    EXPECT_TRUE(app.ads.has("primary:native:load"));
    EXPECT_TRUE(app.ads.has("primary:appopen:load"));
    // The video placements load once the connection is back.
    EXPECT_TRUE(ads.isUnityInterstitialReady);
}

TEST(AdsStartUp, TheVideoNetworkInitialisesOnceAndRetriesItsPlacementsEveryThreeSeconds) {
    AdsApp app;
    // Only the interstitial placement fails, which leaves the rewarded one as the filled
    // counterpart to compare with.
    app.video->noFill = {"Android_Interstitial"};
    app.startWithController(configureAll);
    // The start is answered through the queue, so its message appears only once a frame has run.
    app.t.step(1);
    EXPECT_EQ(app.t.log.lines().back().text, "Unity Ads Initialized Complete.");
    app.t.simulate(2.1);
    EXPECT_EQ(app.ads.count("video:Android_Interstitial:load"), 1u) << "first 2 s after start";
    // Loads fall at about 2, 5, 8 and 11 seconds, and the clock now stands just past 11, hence
    // four.
    app.t.simulate(9.0);
    EXPECT_EQ(app.ads.count("video:Android_Interstitial:load"), 4u) << "then every 3 s while it fails";
    EXPECT_EQ(app.ads.count("video:Android_Rewarded:load"), 1u) << "a ready placement is not loaded again";
    EXPECT_EQ(app.ads.count("video:sdk:init"), 1u);
}

TEST(AdsStartUp, WithoutAGameIdOrAfterAFailedStartTheVideoNetworkStaysUnused) {
    for (bool failed : {false, true}) {
        AdsApp app;
        // The fake does not look at the id. This flag alone makes it refuse the start, and it has
        // to be set before the controller asks.
        app.video->initOk = !failed;
        app.startWithController([&](AdsManager& a) { a.UnityAdId = failed ? "bad" : ""; });
        app.t.simulate(10.0);
        EXPECT_EQ(app.ads.has("video:sdk:init"), failed);
        // No remote settings are fetched in this test, so the primary network loads nothing either
        // and the list can be empty.
        EXPECT_EQ(loads(app.ads), std::vector<std::string>{});
        if (failed) {
            EXPECT_EQ(app.t.log.lines().back().text,
                      "Unity Ads Initialization Failed:INVALID_ARGUMENTMessage: Game id unknown.");
        }
    }
}

TEST(AdsFrameTick, LosingTheConnectionDestroysTheBannerAndALoadedMediumRectangle) {
    AdsApp app;
    AdsManager& ads = app.startWithController(configureAll);
    app.fetchRemote();
    app.t.simulate(1.0);
    // Both ads must be up before the drop, or the checks after it would pass without anything
    // having been destroyed.
    ASSERT_TRUE(ads.bannerAd && ads.isBannerLoaded && ads.mediumBannerAd && ads.isMediumBannerLoaded);
    app.ads.clear();
    app.offline();
    app.t.step();
    EXPECT_FALSE(AdsManager::isNetConnected);
    // One frame is enough, the banner goes first, and nothing is loaded to replace either ad.
    EXPECT_EQ(app.ads.entries, (std::vector<std::string>{"primary:banner:destroy", "primary:mrec:destroy"}));
    EXPECT_FALSE(ads.bannerAd || ads.isBannerLoaded || ads.isLoadingAdmobBanner);
    EXPECT_FALSE(ads.mediumBannerAd || ads.isMediumBannerLoaded);
    // Back online: only a scene's ShowBanner brings the banner back.
    app.online();
    // Several seconds online show that no timer or frame tick reloads the banner by itself.
    app.t.simulate(5.0);
    EXPECT_FALSE(app.ads.has("primary:banner:load"));
    ads.ShowBanner();
    // The load made by ShowBanner is answered in the next frame, which is when isBannerLoaded can
    // turn true.
    app.t.step();
    EXPECT_TRUE(ads.bannerAd && ads.isBannerLoaded);
}

TEST(AdsFrameTick, AMediumRectangleStillLoadingOrNotInUseSurvivesTheDrop) {
    for (bool inUse : {true, false}) {
        AdsApp app;
        // Held before the start, so the rectangle's first load gets no answer by itself.
        app.primary->behaviour.held = {"mrec"};
        AdsManager& ads = app.startWithController(configureAll);
        app.fetchRemote();
        app.t.simulate(1.0);
        // Changed only after start-up has created the rectangle, so there is an object that could
        // be destroyed.
        ads.useMediumRectBanner = inUse;
        if (!inUse) app.primary->answer("mrec", true);
        app.t.step();
        app.offline();
        app.t.step(2);
        EXPECT_TRUE(ads.mediumBannerAd) << (inUse ? "still loading" : "not in use");
        EXPECT_FALSE(app.ads.has("primary:mrec:destroy"));
    }
}

TEST(AdsFrameTick, DuringAnAdFreeDayEachFrameDestroysTheBannerAndTheAppOpenAd) {
    AdsApp app;
    AdsManager& ads = app.startWithController(configureAll);
    app.fetchRemote();
    // Long enough for the app-open ad to be there as well as the banner.
    app.t.simulate(3.0);
    ASSERT_TRUE(ads.bannerAd && ads.appOpenAd);
    // Raised under a running controller, so it is the frame tick, not the start, that has to act
    // on it.
    AdsManager::isAdsRemovedByReward = true;
    app.t.step();
    EXPECT_FALSE(ads.bannerAd);
    EXPECT_FALSE(ads.appOpenAd);
    EXPECT_TRUE(app.ads.has("primary:appopen:destroy"));
    EXPECT_TRUE(ads.mediumBannerAd) << "the medium rectangle is left to its callers";
    // The connection is still up, so the ads went because of the ad-free flag and not through the
    // path for a lost connection.
    EXPECT_TRUE(AdsManager::isNetConnected);
}

}  // namespace
