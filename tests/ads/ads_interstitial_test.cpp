// Interstitials: the fixed order of the sources, the primary interstitial's reload on close, the
// one-time interstitial, and the video placement's cycle.

#include <gtest/gtest.h>

#include "ads_fixture.h"

using namespace platform;

namespace {

/// A controller up with every switch on; the video network's loads wait for the test when
/// `videoHeld`.
struct Up {
    AdsApp app;
    // Points to a component inside app's engine, so it is valid only as long as app lives.
    AdsManager* ads = nullptr;
    // The two sets name units that never fill; left empty, every unit fills. Journal and log are
    // cleared once the first loads are over, so the counts in the tests cover only what happens
    // afterwards.
    explicit Up(std::set<std::string> primaryNoFill = {}, std::set<std::string> videoNoFill = {}) {
        ads = &app.startSettled(configureAll, std::move(primaryNoFill), std::move(videoNoFill));
    }
};

TEST(Interstitials, ThePriorityTriesThePrimaryNetworkFirstThenTheVideoPlacement) {
    struct Case {
        const char* name;
        bool primaryHeld, videoReady, adFreeDay, online;
        const char* shown;  // the journal's show entry, or "" for none
    };
    // Each case builds its stock of ads by refusing fills. "video only", for example, refuses
    // "interstitial", so the priority call finds no primary ad and falls through to the video
    // placement. The last three cases hold at least one ad and must still show nothing.
    for (const Case& c : {
             Case{"both", true, true, false, true, "primary:interstitial:show"},
             Case{"primary only", true, false, false, true, "primary:interstitial:show"},
             Case{"video only", false, true, false, true, "video:Android_Interstitial:show"},
             Case{"neither", false, false, false, true, ""},
             Case{"ad-free day", true, true, true, true, ""},
             Case{"offline, primary held", true, true, false, false, ""},
             Case{"offline, video ready", false, true, false, false, ""},
         }) {
        SCOPED_TRACE(c.name);
        Up up(c.primaryHeld ? std::set<std::string>{} : std::set<std::string>{"interstitial"},
              c.videoReady ? std::set<std::string>{} : std::set<std::string>{"Android_Interstitial"});
        // Confirms the stock before the ad-free day or the lost connection is applied, so that an
        // empty journal later means the show was blocked, not that there was nothing to show.
        ASSERT_EQ(bool(up.ads->admobInterstitialAd), c.primaryHeld);
        ASSERT_EQ(up.ads->isUnityInterstitialReady, c.videoReady);
        AdsManager::isAdsRemovedByReward = c.adFreeDay;
        if (!c.online) up.app.offline();
        // Lets the controller record the new connectivity. The journal is cleared after this frame
        // so that only entries from the priority call remain.
        up.app.t.step();
        up.app.ads.clear();
        up.ads->ShowInterstitialAdPriority();
        // Comparing the whole journal, not just a count, also rules out a load or a second show
        // beside the expected one.
        EXPECT_EQ(up.app.ads.entries,
                  *c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{});
    }
}

TEST(Interstitials, ClosingThePrimaryOneAsksForTheNextAtOnceWithTheKeyword) {
    Up up;
    up.ads->ShowInterstitialAdPriority();
    EXPECT_TRUE(up.app.logged("Interstitial ad full screen content opened."));
    EXPECT_TRUE(up.app.logged("Interstitial ad recorded an impression."));
    AdsManager::isAdsRemovedByReward = true;  // begun meanwhile: the next one still loads
    // The close handler itself asks for the next ad, so the load is in the journal before another
    // frame runs. Until the answer arrives in the following step, no ad is held.
    up.app.primary->last("interstitial")->finish(true);
    EXPECT_FALSE(up.ads->admobInterstitialAd);
    EXPECT_FALSE(up.ads->isLoadingAdmobInterstitial);
    EXPECT_EQ(up.app.ads.count("primary:interstitial:load"), 1u) << "exactly one: no second set of handlers";
    EXPECT_EQ(up.app.t.log.lines().back().text, "Interstitial ad full screen content closed.");
    EXPECT_EQ(up.app.primary->requests.back().keywords, std::vector<std::string>{"unity-admob"});
    up.app.t.step();
    EXPECT_TRUE(up.ads->admobInterstitialAd) << "held, never shown during the day";
    // Reports whether an ad may be shown, not whether one is held: during an ad-free day it is
    // false even with admobInterstitialAd set.
    EXPECT_FALSE(up.ads->IsAdmobInterstitialLoaded());
}

TEST(Interstitials, AFailedLoadOrShowIsNotRetried) {
    Up up({"interstitial"});
    EXPECT_EQ(up.app.t.log.lines().size(), 0u);
    up.app.t.simulate(10.0);
    // The failed first load was cleared from the journal during setup, so any entry here would be
    // a retry.
    EXPECT_FALSE(up.app.ads.has("primary:interstitial:load"));
    // One that fails to open is dropped without a reload.
    Up shown;
    auto ad = shown.app.primary->last("interstitial");
    // Uses the ad up behind the controller's back. The controller still holds it, so its own show
    // call is refused with code 4.
    ad->show({});  // used elsewhere: the controller's show fails
    shown.app.ads.clear();
    shown.ads->ShowInterstitialAdPriority();
    EXPECT_FALSE(shown.ads->admobInterstitialAd);
    EXPECT_EQ(shown.app.t.log.lines().back().text,
              "Interstitial ad failed to open full screen content with error : Code: 4, Message: Ad already "
              "shown.");
    shown.app.t.simulate(5.0);
    // Only a close leads to a reload. After a failed show the controller is left with no primary
    // interstitial.
    EXPECT_FALSE(shown.app.ads.has("primary:interstitial:load"));
}

TEST(Interstitials, TheOneTimeInterstitialLeavesThePrimaryOnesHandlersAlone) {
    AdsApp app;
    // Keeps the one-time load open so that the test can complete it after the primary interstitial
    // is held.
    app.primary->behaviour.held = {"onetime"};
    AdsManager& ads = app.startWithController(configureAll);
    app.fetchRemote();
    app.t.simulate(1.0);
    ASSERT_TRUE(ads.admobInterstitialAd);
    app.primary->answer("onetime", true);  // completes while a primary interstitial is held
    app.t.step();
    ASSERT_TRUE(ads.admobInterstitialAdOneTimeShow);
    // The indexes below rely on the order in which the controller sends its requests; a load added
    // ahead of the one-time one would shift them.
    ASSERT_EQ(app.primary->requests.size(), 3u);  // interstitial, rewarded, one-time
    EXPECT_EQ(app.primary->requests[2].extras.at(kSlotExtra), "onetime");
    EXPECT_EQ(app.primary->requests[2].keywords, std::vector<std::string>{"unity-admob"});

    app.ads.clear();
    app.t.log.clear();
    ads.ShowInterstitialAdPriority();
    app.primary->last("interstitial")->finish(true);
    EXPECT_EQ(app.ads.count("primary:interstitial:load"), 1u);
    // If completing the one-time load had attached handlers to the primary ad again, one close
    // would give two loads and two of these lines. One of each shows a single set.
    int closedLines = 0;
    for (const LogLine& l : app.t.log.lines())
        closedLines += l.text == "Interstitial ad full screen content closed.";
    EXPECT_EQ(closedLines, 1);

    // Shown once at the hand-over, never reloaded or cleared.
    ads.ShowInterstitialOneTimeShow();
    app.primary->last("onetime")->finish(true);
    ads.ShowInterstitialOneTimeShow();
    app.t.simulate(5.0);
    EXPECT_EQ(app.ads.count("primary:onetime:show"), 1u);
    EXPECT_FALSE(app.ads.has("primary:onetime:load"));
    // The reference stays set after the ad has been used, so it does not tell whether a one-time
    // show is still possible.
    EXPECT_TRUE(ads.admobInterstitialAdOneTimeShow);
}

TEST(Interstitials, WithTapToStartOffTheOneTimeInterstitialNeverLoadsOrShows) {
    AdsApp app;
    AdsManager& ads = app.startWithController(configureAll);
    app.fetchRemote([](FirebaseManager& f) { f.istaptostart = false; });
    // The journal is not cleared here, so the checks cover everything since the start, including
    // the time before the switches arrived.
    app.t.simulate(5.0);
    ads.ShowInterstitialOneTimeShow();
    EXPECT_FALSE(app.ads.has("primary:onetime:load"));
    EXPECT_FALSE(app.ads.has("primary:onetime:show"));
}

TEST(Interstitials, ASkippedVideoPlacementIsReloadedWithinTheRetryInterval) {
    // With the primary unit refused, the priority call goes on to the video placement.
    Up up({"interstitial"});
    ASSERT_TRUE(up.ads->isUnityInterstitialReady);
    up.ads->ShowInterstitialAdPriority();
    up.app.video->finish(VideoShowCompletion::Skipped);
    up.app.t.step();
    EXPECT_FALSE(up.ads->isUnityInterstitialReady);
    // Neither ready nor loading: unlike the primary interstitial, the close itself starts no load.
    // The reload comes from a later scheduled call, within the 3 s simulated next.
    EXPECT_FALSE(up.ads->isUnityInterstitialLoading);
    up.app.t.simulate(3.0);
    EXPECT_EQ(up.app.ads.count("video:Android_Interstitial:load"), 1u);
    EXPECT_TRUE(up.ads->isUnityInterstitialReady);
    // During an ad-free day the placement is neither loaded nor offered.
    AdsManager::isAdsRemovedByReward = true;
    // The placement is still ready from the reload above; the ad-free day alone turns this answer
    // to false.
    EXPECT_FALSE(up.ads->IsUnityInterstitialLoaded());
}

TEST(Interstitials, TheVideoPlacementsAnswersAreLoggedWithTheirPlacement) {
    Up up({"interstitial"}, {"Android_Interstitial"});
    // Setup cleared the log, so the line checked next must come from a further load attempt in
    // these 3 s. A refused video placement is retried, while a refused primary interstitial is
    // not.
    up.app.t.simulate(3.0);
    EXPECT_TRUE(
        up.app.logged("Error loading Ad Unit: Android_Interstitial Error: NO_FILL Message: No fill."));
    // The listener methods are called directly, without a real show, because their text depends
    // only on the arguments.
    up.ads->onUnityAdsShowFailure("Android_Interstitial", VideoShowError::NotReady, "Not ready.");
    EXPECT_EQ(up.app.t.log.lines().back().text,
              "Error showing Ad Unit: Android_InterstitialError: NOT_READY Message: Not ready.");
    // The same listener serves the rewarded placement too, so the line must carry the name it was
    // given.
    up.ads->onUnityAdsAdLoaded("Android_Rewarded");
    EXPECT_EQ(up.app.t.log.lines().back().text, "Unity Ad: Android_Rewarded Loaded");
}

}  // namespace
