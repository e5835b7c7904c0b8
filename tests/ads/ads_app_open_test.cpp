// App-open ads: kept loaded by the repeating call and shown when the app returns to the
// foreground, never while one is on screen.

#include <gtest/gtest.h>

#include "ads_fixture.h"

using namespace platform;

namespace {

// Drives a controller through a fake ad network and simulated time to check when an app-open ad is
// loaded, shown and replaced. The shared setup starts the controller, delivers the remote switches
// and lets 2.5 s pass, so with the switch on a test begins with an ad already held. A return to
// the foreground is a Background change, a Foreground change and one frame; the tests then read
// the journal, the log and the controller's flags.
struct Up {
    AdsApp app;
    AdsManager* ads = nullptr;
    explicit Up(bool appOpenSwitch = true) {
        ads = &app.startWithController(configureAll);
        app.fetchRemote([&](FirebaseManager& f) { f.isAppOpenAd = appOpenSwitch; });
        app.t.simulate(2.5);
    }
    void foreground() {
        app.primary->appState(AppState::Background);
        app.primary->appState(AppState::Foreground);
        app.t.step();
    }
};

TEST(AppOpenAds, ReturningToTheForegroundShowsTheHeldAdButNotWhileOneIsOnScreen) {
    Up up;
    ASSERT_TRUE(up.ads->appOpenAd);
    EXPECT_TRUE(up.app.logged("App Open Loaded Successfully..."));
    up.foreground();
    EXPECT_TRUE(up.app.logged("App State is Background"));
    EXPECT_TRUE(up.app.logged("App State is Foreground"));
    EXPECT_TRUE(up.app.logged("Displayed app open ad"));
    EXPECT_TRUE(up.ads->isShowingAppOpenAd);
    up.foreground();  // back again while it is still up
    // Nothing clears the journal in this test, so its counts add up: still 1 after two returns
    // means the second showed nothing, and the final 2 means one more show.
    EXPECT_EQ(up.app.ads.count("primary:appopen:show"), 1u);

    up.app.primary->last("appopen")->finish(true);
    EXPECT_FALSE(up.ads->appOpenAd);
    EXPECT_FALSE(up.ads->isShowingAppOpenAd);
    EXPECT_TRUE(up.app.logged("Closed app open ad"));
    up.foreground();  // right after the close: nothing held yet
    EXPECT_EQ(up.app.ads.count("primary:appopen:show"), 1u);
    up.app.t.simulate(3.1);
    up.foreground();
    EXPECT_EQ(up.app.ads.count("primary:appopen:show"), 2u);
}

TEST(AppOpenAds, OfflineTheHeldAdWaitsForTheNextReturn) {
    Up up;
    up.app.offline();
    // Connectivity is recorded once a frame, so a frame must pass before the controller knows it
    // is offline.
    up.app.t.step();
    up.foreground();
    EXPECT_FALSE(up.app.ads.has("primary:appopen:show"));
    EXPECT_TRUE(up.ads->appOpenAd);
}

TEST(AppOpenAds, ALoadInFlightIsNotStartedAgain) {
    AdsApp app;
    app.primary->behaviour.held = {"appopen"};
    AdsManager& ads = app.startWithController(configureAll);
    app.fetchRemote();
    // Long enough for several rounds of the repeating call, each of which must leave the
    // unanswered load alone.
    app.t.simulate(12.0);
    EXPECT_EQ(app.ads.count("primary:appopen:load"), 1u);
    app.primary->answer("appopen", false);
    app.t.step();
    EXPECT_TRUE(app.logged("Failed To Load App Open Ad. (Reason: Code: 3, Message: No fill.)"));
    EXPECT_FALSE(ads.isLoadingAppOpenAd);
    app.t.simulate(3.1);
    EXPECT_EQ(app.ads.count("primary:appopen:load"), 2u) << "the next scheduled call tries again";
}

TEST(AppOpenAds, WithTheRemoteSwitchOffChangesAreLoggedAndNothingLoads) {
    Up up(false);
    up.app.t.simulate(10.0);
    up.foreground();
    EXPECT_TRUE(up.app.logged("App State is Foreground"));
    EXPECT_FALSE(up.app.ads.has("primary:appopen:load"));
    // Not in use at all: not even subscribed.
    AdsApp unused;
    // A second AdsApp resets the class-wide state, so the checks on the first one have to come
    // before it.
    unused.startWithController([](AdsManager& a) { a.testMode = true; });
    EXPECT_TRUE(unused.primary->subscribers.empty());
}

}  // namespace
