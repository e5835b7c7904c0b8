// Native ads: the controller's one request, the panels that show its ad, the self-contained
// handler, and the loading panels' medium rectangle.

#include <gtest/gtest.h>

#include "ads/LoadingNativeAD.h"
#include "ads/NativeAdHandler.h"
#include "ads/NativeAdManager.h"
#include "ads_fixture.h"
#include "platform/ui/ui_elements.h"

using namespace platform;

namespace {

// Runs the native ad code against a recording ad backend and checks the log, the recorded calls
// and the views. Up starts the controller, delivers the remote settings and runs two frames, which
// is enough for the request to go out; one more step brings the ad in. The tests then switch
// panels on and off, because the panel classes do their work at activation. The handler test
// builds its own app instead, since the handler must be in the scene while the remote settings are
// still outstanding.
struct Up {
    AdsApp app;
    AdsManager* ads = nullptr;
    explicit Up(std::set<std::string> noFill = {}) {
        // The kinds that get no fill must be set before the controller starts, because the native
        // request is made and answered from here on without further help from the test.
        app.primary->behaviour.noFill = std::move(noFill);
        ads = &app.startWithController(configureAll);
        app.fetchRemote();
        app.t.step(2);
    }
};

TEST(NativeAds, TheControllerRequestsOneAtStartUpAndKeepsIt) {
    Up up;
    EXPECT_TRUE(up.app.logged("Requested Native"));
    EXPECT_TRUE(up.app.logged("False"));
    up.app.t.step();
    EXPECT_TRUE(up.ads->NativeAdLoaded);
    EXPECT_TRUE(up.ads->nativeAd);
    EXPECT_TRUE(up.app.logged("Native ad loaded."));
    // The native unit must be the newest one requested, so this also fails if another kind of ad
    // is requested after it.
    EXPECT_EQ(up.app.primary->units.back(), kTestNativeId);
    // Ten seconds leave time for a refresh or a second request, yet the count of loads has to stay
    // at 1.
    up.app.t.simulate(10.0);
    EXPECT_EQ(up.app.ads.count("primary:native:load"), 1u);

    Up failed({"native"});
    failed.app.t.simulate(10.0);
    EXPECT_TRUE(failed.app.logged("Native ad failed to load: No fill."));
    EXPECT_FALSE(failed.ads->NativeAdLoaded);
    EXPECT_EQ(failed.app.ads.count("primary:native:load"), 1u) << "no retry";
}

TEST(NativeAds, APanelShowsTheControllersAdWhenSwitchedOnAfterItArrived) {
    Up up;
    GameObject& panel = up.app.t.engine.createObject("NativePanel");
    // The panel is switched off before the component is added and its views are assigned, so its
    // activation code first runs at setActive(true), with the fields filled.
    panel.setActive(false);
    GameObject& parent = panel.createChild("Parent");
    parent.setActive(false);
    NativeAdManager& m = panel.addComponent<NativeAdManager>();
    m.parent = &parent;
    m.AdHeadline = &panel.createChild("Headline").addComponent<TextView>();
    m.AdDescription = &panel.createChild("Description").addComponent<TextView>();
    m.CallToAction = &panel.createChild("Action").addComponent<TextView>();
    m.AdIconTexture = &panel.createChild("Icon").addComponent<PictureView>();

    up.ads->NativeAdLoaded = false;  // switched on before the ad arrived: stays empty
    panel.setActive(true);
    EXPECT_FALSE(parent.activeSelf());
    EXPECT_EQ(m.AdHeadline->text, "");
    // Switching off first makes the next setActive(true) a fresh activation. No frame runs between
    // that call and the checks, so the views must be filled within the activation itself.
    panel.setActive(false);
    up.app.t.step();
    ASSERT_TRUE(up.ads->NativeAdLoaded);
    panel.setActive(true);
    EXPECT_TRUE(parent.activeSelf());
    EXPECT_EQ(m.AdHeadline->text, "Tow Truck Rush");
    EXPECT_EQ(m.AdDescription->text, "Sibling Studio") << "the advertiser, not the body";
    EXPECT_EQ(m.CallToAction->text, "INSTALL");
    // One registration for each of the four views assigned above: headline, description, call to
    // action and icon.
    EXPECT_EQ(up.app.primary->lastNative->registered.size(), 4u);
}

TEST(NativeAds, TheHandlerOfTheLoadingSceneRequestsItsOwnAdAndFillsItsViews) {
    AdsApp app;
    NativeAdHandler* handler = nullptr;
    GameObject *loaded = nullptr, *loading = nullptr;
    app.startWithController([&](AdsManager& a) {
        configureAll(a);
        GameObject& o = app.t.engine.createObject("NativeHandler");
        handler = &o.addComponent<NativeAdHandler>();
        handler->AdHeadline = &o.createChild("Headline").addComponent<TextView>();
        handler->AdDescription = &o.createChild("Body").addComponent<TextView>();
        loaded = &o.createChild("Loaded");
        loaded->setActive(false);
        loading = &o.createChild("Loading");
        handler->AdLoaded = loaded;
        handler->AdLoading = loading;
    });
    app.t.simulate(1.0);
    EXPECT_FALSE(app.ads.has("primary:sdk:init")) << "it waits for the remote settings";
    // Both switches are off here, and the two native loads below are still expected: these
    // settings do not hold native ads back.
    app.fetchRemote([](FirebaseManager& f) { f.mainMenuAds = f.isgameplayads = false; });
    app.t.simulate(1.0);
    EXPECT_EQ(app.ads.count("primary:sdk:init"), 2u) << "the controller and the handler each start it";
    // One load comes from the controller and one from the handler; they do not share an ad.
    EXPECT_EQ(app.ads.count("primary:native:load"), 2u);
    EXPECT_TRUE(app.logged("Native ad loading"));
    EXPECT_EQ(handler->AdHeadline->text, "Tow Truck Rush");
    EXPECT_EQ(handler->AdDescription->text, "Pull every car home.") << "the body";
    EXPECT_TRUE(loaded->activeSelf());
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_TRUE(app.logged("error registering icon")) << "no icon view in this panel";
    // Losing the connection switches it off for the rest of the visit.
    app.offline();
    app.t.step(2);
    EXPECT_FALSE(handler->gameObject().activeSelf());
    app.online();
    app.t.step(2);
    EXPECT_FALSE(handler->gameObject().activeSelf());
}

TEST(NativeAds, TheLoadingPanelShowsTheMediumRectangleUnderTheScenesSwitchesAndAlwaysHidesIt) {
    // `shows` is the expected result. The main menu follows menuAds, buspark follows gameplayAds,
    // and mediumRect must be on as well.
    struct Case {
        const char* scene;
        bool menuAds, gameplayAds, mediumRect;
        bool shows;
    };
    // The second and third rows have the same switches and differ only in the scene, which turns
    // the result round. The last row has all three switches on and still shows nothing, because of
    // its scene.
    for (const Case& c :
         {Case{"Main Menu", true, false, true, true}, Case{"Main Menu", false, true, true, false},
          Case{"buspark", false, true, true, true}, Case{"buspark", true, true, false, false},
          Case{"Loading", true, true, true, false}}) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.menuAds) + std::to_string(c.gameplayAds) +
                     std::to_string(c.mediumRect));
        Up up;
        up.app.remote->mainMenuAds = c.menuAds;
        up.app.remote->isgameplayads = c.gameplayAds;
        up.app.remote->isMediumRectBanner = c.mediumRect;
        GameObject* panel = nullptr;
        up.app.t.engine.registerScene(c.scene, [&](Engine& e) {
            panel = &e.createObject("LoadingPanel");
            panel->setActive(false);
            panel->addComponent<LoadingNativeAD>();
        });
        up.app.t.engine.loadScene(c.scene);
        up.app.t.step();
        // Clearing the log after the scene has loaded means that an "Ad Show" line can only come
        // from switching the panel on.
        up.app.t.log.clear();
        panel->setActive(true);
        EXPECT_EQ(up.ads->isMediumBannerShowing, c.shows);
        EXPECT_EQ(up.app.logged("Ad Show"), c.shows);
        panel->setActive(false);
        // These checks also run for the rows that showed nothing, so the hide call may not depend
        // on the rectangle having been shown.
        EXPECT_FALSE(up.ads->isMediumBannerShowing);
        EXPECT_TRUE(up.app.ads.has("primary:mrec:hide"));
    }
}

}  // namespace
