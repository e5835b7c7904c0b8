// Banners: the three kinds with their ids, sizes and messages, what a scene's show and hide do
// to a held view, and the medium rectangle that stays hidden until a scene shows it.

#include <gtest/gtest.h>

#include "ads_fixture.h"

using namespace platform;

namespace {

// Checks banners by starting a fresh app for each case, delivering the remote switches, letting
// simulated time run the first loads, and reading the fake network's views and journal. Ordinary
// banners and the medium rectangle have separate show and hide calls, and each pair acts on a view
// the controller keeps. The fake's held and noFill sets decide whether a load waits for the test's
// answer or fails, so they are filled before the controller starts.
TEST(Banners, EachKindUsesItsIdAndSizeOrSaysItsIdIsEmpty) {
    struct Case {
        BannerType type;
        AdSize::Kind size;
        const char* emptyMessage;
    };
    for (const Case& c :
         {Case{BannerType::AdaptiveBanner, AdSize::Kind::AnchoredAdaptive,
               "Admob Adaptive Banner ID Cannot Be Empty..."},
          Case{BannerType::SmartBanner, AdSize::Kind::Smart, "Admob Smart Banner ID Cannot Be Empty..."},
          Case{BannerType::NormalBanner, AdSize::Kind::Standard,
               "Admob Normal Banner ID Cannot Be Empty..."}})
        for (bool empty : {false, true}) {
            SCOPED_TRACE(c.emptyMessage);
            AdsApp app;
            AdsManager& ads = app.startWithController([&](AdsManager& a) {
                a.selectedBannerType = c.type;
                a.selectedBannerPosition = AdPosition::BottomRight;
                // All three ids get the same text, so it is the size kind and the message that
                // tell which banner kind was chosen.
                a.admobAdaptiveBannerId = a.admobSmartBannerId = a.admobNormalBannerId =
                    empty ? "" : "unit/banner";
            });
            app.fetchRemote();
            app.t.simulate(1.0);
            // Compared both ways: the message must appear when the id is empty and must be absent
            // when it is not.
            EXPECT_EQ(app.logged(c.emptyMessage), empty);
            ASSERT_EQ(app.primary->banners.size(), empty ? 0u : 1u);
            // Without an id no view is created, so the reads of banners[0] below would be out of
            // range.
            if (empty) continue;
            EXPECT_EQ(app.primary->banners[0]->size.kind, c.size);
            if (c.type == BannerType::AdaptiveBanner) {
                EXPECT_EQ(app.primary->banners[0]->size.width, ads.adwidth);
            }
            EXPECT_EQ(app.primary->banners[0]->position, AdPosition::BottomRight);
            EXPECT_TRUE(app.logged("HandleOnBannerAdLoaded event received... Banner Is Loaded..."));
            // Both flags are true after a successful load, so isLoadingAdmobBanner alone does not
            // mean that a load is still in flight.
            EXPECT_TRUE(ads.isBannerLoaded && ads.isLoadingAdmobBanner);
        }
}

TEST(Banners, ShowAndHideActOnTheHeldViewAndStartNoSecondLoad) {
    AdsApp app;
    app.primary->behaviour.held = {"banner"};
    AdsManager& ads = app.startWithController(configureAll);
    app.fetchRemote([](FirebaseManager& f) { f.adaptivebannerad = false; });
    app.t.simulate(1.0);
    ads.ShowBanner();
    EXPECT_FALSE(ads.bannerAd) << "the adaptive switch gates every kind";
    app.remote->adaptivebannerad = true;
    // Together the two calls give one load and one show: the second finds the view already there
    // and does not ask the network again.
    ads.ShowBanner();
    ads.ShowBanner();  // while the load is in flight
    EXPECT_EQ(app.ads.count("primary:banner:load"), 1u);
    EXPECT_EQ(app.ads.count("primary:banner:show"), 1u);
    AdsManager::isAdsRemovedByReward = true;
    ads.ShowBanner();
    ads.HideBanner();
    EXPECT_EQ(app.ads.count("primary:banner:show"), 1u) << "not during an ad-free day";
    EXPECT_EQ(app.ads.count("primary:banner:hide"), 1u) << "hiding still acts";
}

TEST(Banners, AFailedBannerIsKeptAndLoggedWithTheErrorsText) {
    AdsApp app;
    app.primary->behaviour.noFill = {"banner"};
    AdsManager& ads = app.startWithController(configureAll);
    app.fetchRemote();
    app.t.simulate(5.0);
    EXPECT_TRUE(
        app.logged("HandleOnBannerAdFailedToLoad event received with message: Code: 3, Message: No fill."));
    EXPECT_TRUE(ads.bannerAd);
    // A failure leaves both flags down but keeps the view, so a non-null bannerAd does not prove
    // that there is a banner to display.
    EXPECT_FALSE(ads.isBannerLoaded || ads.isLoadingAdmobBanner);
    EXPECT_EQ(app.ads.count("primary:banner:load"), 1u) << "nothing retries";
}

TEST(Banners, TheMediumRectangleIsHiddenRightAfterItLoadsUntilASceneShowsIt) {
    AdsApp app;
    AdsManager& ads = app.startWithController(configureAll);
    app.fetchRemote();
    app.t.simulate(1.0);
    ASSERT_EQ(app.primary->mrecs.size(), 1u);
    auto& mrec = *app.primary->mrecs[0];
    EXPECT_EQ(mrec.size.kind, AdSize::Kind::MediumRectangle);
    EXPECT_EQ(mrec.position, AdPosition::TopLeft);
    EXPECT_TRUE(mrec.loaded);
    // Loaded and visible are separate states: the load has succeeded, yet the view stays off
    // screen until ShowMediumRectBanner.
    EXPECT_FALSE(mrec.visible());
    EXPECT_TRUE(app.logged("HandleOnMediumRectBannerAdLoaded event received... Banner Is Loaded..."));
    ads.ShowMediumRectBanner();
    EXPECT_TRUE(mrec.visible());
    EXPECT_TRUE(ads.isMediumBannerShowing);
    ads.HideMediumRectBanner();
    EXPECT_FALSE(mrec.visible());
    EXPECT_FALSE(ads.isMediumBannerShowing);
}

TEST(Banners, AMediumRectangleShownOrHiddenWhileLoadingEndsAsItWasLastAsked) {
    for (bool shown : {true, false}) {
        AdsApp app;
        app.primary->behaviour.held = {"mrec"};
        // Only testMode is set, so no medium rectangle is held when the first show call comes;
        // that call is what creates the view.
        AdsManager& ads = app.startWithController([](AdsManager& a) { a.testMode = true; });
        app.fetchRemote();
        app.t.simulate(1.0);
        ads.ShowMediumRectBanner();  // none held: it only loads, hidden
        ASSERT_EQ(app.primary->mrecs.size(), 1u);
        EXPECT_TRUE(app.logged("Loading Medium Rect Banner."));
        EXPECT_FALSE(ads.isMediumBannerShowing);
        // This second request arrives while the load is still open, and it is the one that must
        // win.
        if (shown)
            ads.ShowMediumRectBanner();
        else
            ads.HideMediumRectBanner();
        app.primary->mrecs[0]->answerLoad(true);
        app.t.step();
        // For shown = true, the hiding that normally follows a load must not undo the later show;
        // for shown = false, the view must stay hidden although a show call started the load.
        EXPECT_EQ(app.primary->mrecs[0]->visible(), shown);
    }
}

}  // namespace
