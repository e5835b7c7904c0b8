// The loading controller on a small scene of its own: the wait, the hidden stock slider, and the
// tap that may ask for the one-time interstitial before it loads the next scene.

#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/fake_networks.h"
#include "ads/register_ads.h"
#include "menu/Loading.h"
#include "menu/register_menu.h"
#include "services/FirebaseManager.h"
#include "services/register_services.h"
#include "support/test_engine.h"

namespace {

using namespace platform;

/// The two persistent controllers (the ad controller holding a loaded one-time interstitial), a
/// slider, the tap control (off) and the controller, whose tap loads "Next".
struct LoadingScene {
    platform::testing::TestEngine t;
    Loading* loading = nullptr;
    FirebaseManager* settings = nullptr;
    GameObject* tap = nullptr;
    GameObject* slider = nullptr;
    fake::AdLog ads;

    explicit LoadingScene(bool tapToStartAd = false) {
        registerAds();
        registerServices();
        registerMenu();
        t.engine.registerScene("Next", [](Engine& e) { e.createObject("NextThing"); });
        t.start("Loading", [&](Engine& e) {
            e.createObject("AdsManager").addComponent<AdsManager>().admobInterstitialAdOneTimeShow =
                std::make_shared<fake::FullScreen>(ads, FullScreenFormat::Interstitial, "onetime");
            settings = &e.createObject("FirebaseManager").addComponent<FirebaseManager>();
            settings->istaptostart = tapToStartAd;
            slider = &e.createObject("Slider");
            auto& s = slider->addComponent<Slider>();
            tap = &e.createObject("TapToStart");
            tap->setActive(false);
            loading = &e.createObject("Loading").addComponent<Loading>();
            loading->LoadingSceneName = "Next";
            loading->sliderBar = &s;
            loading->TapToStart = tap;
        });
    }
    int adRequests() const { return int(ads.count("primary:onetime:show")); }
};

TEST(Loading, StartsTheCountAtTwentyAndSwitchesTheStockSliderOff) {
    LoadingScene s;
    s.loading->counter = 3.0f;  // scene data cannot shorten the wait
    s.t.step();
    EXPECT_FALSE(s.slider->activeSelf());
    EXPECT_NEAR(s.loading->counter, 20.0f - 1.0f / 60.0f, 1e-4f);
}

// Whatever the frame rate, and with the settings fetched (and the ad switched on) before the
// first frame, the tap waits for 20 s of frame time, then stays up.
TEST(Loading, TheTapShowsAfterTwentySecondsOfFrameTimeHoweverEarlyTheSettingsArrive) {
    for (double dt : {1.0 / 60.0, 1.0 / 30.0, 0.25}) {
        SCOPED_TRACE(dt);
        LoadingScene s(true);
        s.t.step(1, dt);
        FirebaseManager::isVariablesFetched = true;  // after the controller's start clears it
        s.t.simulate(20.0 - 3 * dt, dt);
        EXPECT_FALSE(s.tap->activeSelf());
        s.t.simulate(3 * dt, dt);
        EXPECT_TRUE(s.tap->activeSelf());
        EXPECT_LT(s.loading->counter, 0.0f);
        // Switched on again on every later frame, while the count keeps falling.
        s.tap->setActive(false);
        const float before = s.loading->counter;
        s.t.step(1, dt);
        EXPECT_TRUE(s.tap->activeSelf());
        EXPECT_LT(s.loading->counter, before);
    }
}

// The ad switch is read when the player taps: a value that arrived during the wait decides. The
// next scene loads either way, without waiting for the ad.
TEST(Loading, TheTapAsksForTheOneTimeAdOnlyWhenTheSwitchIsOnAtTheTap) {
    struct Case {
        bool atStart, atTap;
        int requests;
    };
    for (Case c : {Case{false, false, 0}, Case{true, false, 0}, Case{false, true, 1}, Case{true, true, 1}}) {
        SCOPED_TRACE(std::to_string(c.atStart) + " then " + std::to_string(c.atTap));
        LoadingScene s(c.atStart);
        s.t.simulate(20.1);
        s.settings->istaptostart = c.atTap;
        s.loading->LoadScene();
        s.t.step();
        EXPECT_EQ(s.adRequests(), c.requests);
        EXPECT_EQ(s.t.engine.activeSceneName(), "Next");
    }
}

}  // namespace
