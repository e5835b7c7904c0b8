// The sandbox primary network as the ad controller meets it: answers after the latency and only
// between frames, fills and failures by name, full-screen ads that close and pay as a real
// network's test ads do, banner views, native assets, the app-state notifier, and the journal.

#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "platform/ads/primary_network.h"
#include "platform/ads/sandbox_banner.h"

namespace platform {
namespace {

// Exercises the sandbox primary network from request to answer, with AdsWorld supplying the
// device, the frames, the script and the journal. `load` picks the loader for a journal format
// name and gathers what comes back in an Answer. `loaded` builds on it: it waits out the latency,
// hooks counters to the ad and empties the journal, so a test starts at the show. Callbacks arrive
// only while the world runs frames, so each expectation about them follows a `wait` or `frames`
// call. The script is read as requests and shows happen, and must be set before the step it is
// meant to steer.
struct Answer {
    int answers = 0;
    std::optional<AdError> error;
    std::shared_ptr<FullScreenAd> ad;
};

/// Asks `net` for one ad of the journal's `format`; the answer lands in `out`.
void load(SandboxPrimaryNetwork& net, const std::string& format, Answer& out,
          const std::string& unit = "unit") {
    // Runs in a later frame and writes through the reference, so the Answer must stay alive until
    // the wait is over. Counting the calls, instead of setting a flag, lets a test catch a second
    // answer.
    auto done = [&out](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
        ++out.answers, out.ad = std::move(ad), out.error = std::move(error);
    };
    // "onetime" goes through the interstitial loader and differs only by its slot extra. "native"
    // counts its answer but drops the ad, so `out.ad` stays null for it. A name that matches no
    // branch asks for nothing, and `answers` stays 0.
    if (format == "interstitial")
        net.loadInterstitial(unit, {{"unity-admob"}, {}}, done);
    else if (format == "onetime")
        net.loadInterstitial(unit, {{"unity-admob"}, {{kSlotExtra, "onetime"}}}, done);
    else if (format == "rewarded")
        net.loadRewarded(unit, {}, done);
    else if (format == "rewardedinterstitial")
        net.loadRewardedInterstitial(unit, {}, done);
    else if (format == "appopen")
        net.loadAppOpen(unit, ScreenOrientation::LandscapeLeft, {}, done);
    else if (format == "native")
        net.loadNative(
            unit, {}, [&out](std::shared_ptr<NativeAd>) { ++out.answers; },
            [&out](const AdError& e) { ++out.answers, out.error = e; });
}

TEST(PrimarySandbox, EveryFormatAnswersOnceAfterTheLatencyFilledOrFailedByName) {
    for (const char* format :
         {"interstitial", "onetime", "rewarded", "rewardedinterstitial", "appopen", "native"})
        for (bool fills : {true, false}) {
            SCOPED_TRACE(std::string(format) + (fills ? " fills" : " does not fill"));
            // A new world for each case keeps the script and the journal of one format out of the
            // next.
            AdsWorld w;
            // Index 0 is the primary network and 1 the video network, in all the script's arrays.
            w.script.fill[0][format] = fills;
            Answer a;
            load(*w.primary, format, a);
            EXPECT_EQ(a.answers, 0) << "answered inside the call";
            // The two waits bracket the default latency of 0.5 s: nothing at 0.45 s, the answer by
            // 0.55 s.
            w.wait(0.45);
            EXPECT_EQ(a.answers, 0) << "answered before the latency";
            w.wait(0.1);
            ASSERT_EQ(a.answers, 1);
            EXPECT_EQ(a.error.has_value(), !fills);
            if (!fills) {
                EXPECT_EQ(a.error->code, kAdErrorNoFill);
            }
            const std::string f = format;
            // The whole journal is compared, so a doubled entry or one under another format's name
            // fails as well.
            EXPECT_EQ(w.keys(), (std::vector<std::string>{"primary:" + f + ":load",
                                                          "primary:" + f + (fills ? ":loaded" : ":failed")}));
        }
}

TEST(PrimarySandbox, OfflineAndEmptyUnitsFailWithTheirOwnCodes) {
    AdsWorld w;
    Answer empty, offline;
    load(*w.primary, "rewarded", empty, "");
    // Drops the connection between the two requests. The device is offline when both answers come,
    // yet the empty unit must still be reported as an invalid request, not as a network error.
    w.device->overrideReachability(Reachability::NotReachable);
    load(*w.primary, "rewarded", offline);
    w.wait(0.6);
    ASSERT_TRUE(empty.error && offline.error);
    EXPECT_EQ(empty.error->code, kAdErrorInvalidRequest);
    EXPECT_EQ(offline.error->code, kAdErrorNetwork);
    EXPECT_EQ(offline.error->text(), "Code: 2, Message: Network error.");
}

TEST(PrimarySandbox, LatencyAndInitialisationFollowTheDriverOverTheFile) {
    SandboxSettings file;
    file.primary.latency = 2.0;
    AdsWorld w(file);
    // A failed initialisation still calls back; the failure shows only in `ready` being false.
    w.script.initOk[0] = false;
    std::optional<AdInitializationStatus> status;
    w.primary->initialize([&](const AdInitializationStatus& s) { status = s; });
    // The file's 2.0 s replace the default 0.5 s: no status at 1.9 s, one by 2.1 s.
    w.wait(1.9);
    EXPECT_FALSE(status);
    w.wait(0.2);
    ASSERT_TRUE(status);
    EXPECT_FALSE(status->ready);
    // Set after the world was built from the file, and it still governs the next request: the
    // script's 0 wins over the file's 2.0.
    w.script.latency[0] = 0.0;
    Answer a;
    load(*w.primary, "interstitial", a);
    w.frames(1);
    EXPECT_EQ(a.answers, 1) << "a zero latency answers in the next frame";
}

/// A loaded ad with every callback counted.
struct Watched {
    std::shared_ptr<FullScreenAd> ad;
    int opened = 0, impressions = 0, closed = 0, failed = 0, rewards = 0;
    void attach() {
        ad->onAdFullScreenContentOpened.add([this] { ++opened; });
        ad->onAdImpressionRecorded.add([this] { ++impressions; });
        ad->onAdFullScreenContentClosed.add([this] { ++closed; });
        ad->onAdFullScreenContentFailed.add([this](const AdError&) { ++failed; });
    }
    void show() {
        ad->show([this](const AdReward&) { ++rewards; });
    }
};

Watched loaded(AdsWorld& w, const std::string& format) {
    Answer a;
    load(*w.primary, format, a);
    // Outlasts the default latency of 0.5 s, so this helper suits only worlds that keep that
    // latency.
    w.wait(0.6);
    EXPECT_TRUE(a.ad) << format << " did not fill";
    Watched watched{a.ad};
    watched.attach();
    // Drops the load and loaded entries, so that a test's journal begins with its own show.
    w.journal.clear();
    return watched;
}

TEST(PrimarySandbox, AnInterstitialsCloseButtonComesAfterThreeSecondsAndItShowsOnce) {
    AdsWorld w;
    Watched i = loaded(w, "interstitial");
    i.show();
    EXPECT_TRUE(w.sandbox->fullScreenOnScreen()) << "on screen in the frame it was asked for";
    // The screen is taken inside the call, but the opened and impression callbacks wait for the
    // next frame.
    EXPECT_EQ(i.opened, 0);
    w.frames(1);
    EXPECT_EQ(i.opened, 1);
    EXPECT_EQ(i.impressions, 1);
    // With the frame above this stays just under three seconds, and the next wait of 0.2 s passes
    // them. A close refused here must leave the ad on screen, or the second close would have
    // nothing to close.
    w.wait(2.9);
    EXPECT_FALSE(w.sandbox->closeFullScreen()) << "closed before its button appeared";
    w.wait(0.2);
    EXPECT_TRUE(w.sandbox->closeFullScreen());
    w.frames(1);
    EXPECT_EQ(i.closed, 1);
    EXPECT_FALSE(i.ad->canShowAd());
    // The ad is used up, so this show ends in the failed callback. The journal gets a "failed"
    // entry but no second "show".
    i.show();
    w.frames(1);
    EXPECT_EQ(i.failed, 1);
    EXPECT_EQ(w.keys(), (std::vector<std::string>{"primary:interstitial:show", "primary:interstitial:closed",
                                                  "primary:interstitial:failed"}));
}

TEST(PrimarySandbox, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        std::optional<AdFinish> finish;
        double closeAt;  // seconds after showing that the player closes it (finish unset)
        int rewards, closed, failed;
    };
    // The first three rows let the script end the ad, and their `closeAt` is not used. The last
    // two close it by hand on either side of the video's end: 15.5 s is past it and pays, 2.0 s is
    // not and pays nothing. A failed show counts as failed only, never as closed.
    const Case cases[] = {
        {"finishes complete", AdFinish::Complete, 0, 1, 1, 0},
        {"finishes skipped", AdFinish::Skip, 0, 0, 1, 0},
        {"fails to show", AdFinish::Fail, 0, 0, 0, 1},
        {"closed after the end", std::nullopt, 15.5, 1, 1, 0},
        {"closed early", std::nullopt, 2.0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        Watched r = loaded(w, "rewarded");
        // Must be set before `show`, which takes it and leaves the script's value empty.
        w.script.finish = c.finish;
        r.show();
        // A scripted finish ends the ad without a close call, so waiting is enough. Otherwise the
        // test closes it and runs one more frame for the callbacks to arrive.
        if (c.finish)
            w.wait(30.0);
        else
            w.wait(c.closeAt), w.sandbox->closeFullScreen(), w.frames(1);
        EXPECT_EQ(r.rewards, c.rewards);
        EXPECT_EQ(r.closed, c.closed);
        EXPECT_EQ(r.failed, c.failed);
        EXPECT_FALSE(w.sandbox->fullScreenOnScreen());
        EXPECT_FALSE(w.script.finish) << "the finish is taken by one show";
        // The journal must agree with the callback: a reward entry exactly when the reward was
        // paid.
        EXPECT_EQ(w.journal.contains("primary:rewarded:reward"), c.rewards == 1);
    }
}

TEST(PrimarySandbox, ASecondFullScreenAdCannotTakeTheScreenAndADestroyedOneLeavesIt) {
    AdsWorld w;
    Watched first = loaded(w, "appopen");
    Watched second = loaded(w, "interstitial");
    first.show();
    second.show();
    // The refusal, too, is reported in the next frame and not inside `show`.
    w.frames(1);
    EXPECT_EQ(second.failed, 1);
    EXPECT_TRUE(second.ad->canShowAd()) << "a refused show does not use the ad up";
    first.ad->destroy();
    // No frame runs between the two lines: destroying the ad has to free the screen at once.
    EXPECT_FALSE(w.sandbox->fullScreenOnScreen());
    // Longer than the ad would need to end by itself, so a late closed callback would be counted.
    w.wait(20);
    EXPECT_EQ(first.closed, 0) << "a destroyed ad says nothing more";
}

// An anchored adaptive banner is about a sixth of its width tall, but never more than 15 % of the
// screen's height (nor under 50 dp): on a wide, short screen it must not cover a quarter of it.
TEST(PrimarySandbox, AnAdaptiveBannerNeverTakesMoreThanItsShareOfTheScreensHeight) {
    struct Case {
        glm::ivec2 screen;
        int widthDp;
        float heightPx;
    };
    // The cap is 108 px on a 720-pixel-high screen and 162 px on a 1080 one. The 320 dp banners,
    // at 100 and 150 px, stay below it, while the 640 dp ones are cut to it.
    const Case cases[] = {
        {{1280, 720}, 320, 100},   // 50 dp at 2 px a dp: under the cap
        {{2560, 1080}, 320, 150},  // 50 dp at 3 px a dp
        {{2560, 1080}, 640, 162},  // 90 dp would be 270 px: capped at 15 % of 1080
        {{1280, 720}, 640, 108},   // 90 dp would be 180 px: capped
        {{640, 300}, 640, 50},     // 15 % is 45 px: the floor of 50 dp wins (1 px a dp)
    };
    for (const Case& c : cases) {
        AdsWorld w;
        auto banner = w.primary->createBanner("b", AdSize::anchoredAdaptive(c.widthDp), AdPosition::Top);
        banner->loadAd({});
        w.wait(0.6);
        // `hitRegion` belongs to the sandbox's own view, hence the cast, which is unchecked and
        // holds only for banners this network made. The screen size is an argument, so no window
        // of that size is needed.
        const UiRect r = static_cast<SandboxBannerView&>(*banner).hitRegion(c.screen);
        EXPECT_FLOAT_EQ(r.size().y, c.heightPx) << c.screen.x << "x" << c.screen.y << ", " << c.widthDp << " dp";
    }
}

TEST(PrimarySandbox, ABannerShowsOnceLoadedHidesDestroysAndItsTapOpensTheLink) {
    AdsWorld w;
    auto banner = w.primary->createBanner("b", AdSize::anchoredAdaptive(320), AdPosition::Bottom);
    int loadedCount = 0, clicks = 0;
    banner->onAdLoaded.add([&] { ++loadedCount; });
    banner->onAdClicked.add([&] { ++clicks; });
    banner->loadAd({});
    EXPECT_FALSE(banner->visible()) << "nothing to draw before it loaded";
    w.wait(0.6);
    EXPECT_EQ(loadedCount, 1);
    EXPECT_TRUE(banner->visible()) << "a new view shows once loaded";
    // 320 dp on a 720-pixel-high screen is 640 pixels, along the bottom edge, centred.
    const UiRect r = static_cast<SandboxBannerView&>(*banner).hitRegion({1280, 720});
    // (1280 - 640) / 2 leaves 320 pixels on either side.
    EXPECT_FLOAT_EQ(r.min.x, 320);
    EXPECT_FLOAT_EQ(r.max.y, 720);
    EXPECT_FLOAT_EQ(r.size().x, 640);
    // Press and release go into separate frames, both at the banner's centre, to make one tap.
    w.input->push({RawInput::Kind::PointerDown, 0, r.centre(), "", 0});
    w.frames(1);
    w.input->push({RawInput::Kind::PointerUp, 0, r.centre(), "", 0});
    w.frames(2);
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(w.opened.size(), 1u);
    // `rfind` from position 0 compares only the start of the link; what follows the folder may
    // vary.
    EXPECT_EQ(w.opened[0].rfind("https://carpark-studio.example/games/", 0), 0u);
    banner->hide();
    EXPECT_FALSE(banner->visible());
    // The banner is destroyed while this load is still under way. The wait of 1 s exceeds the
    // latency, so an answer that slipped through would raise the count to 2.
    banner->loadAd({});
    banner->destroy();
    w.wait(1);
    EXPECT_EQ(loadedCount, 1) << "a destroyed view's load never answers";
    const std::vector<std::string> keys = w.keys();
    // Looks only at the end of the journal, from the tap on. No "loaded" entry may stand between
    // the last load and the destroy, nor after it.
    const std::vector<std::string> tail(keys.end() - 4, keys.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"primary:banner:click", "primary:banner:hide",
                                              "primary:banner:load", "primary:banner:destroy"}));
}

TEST(PrimarySandbox, ANativeAdCarriesItsAssetsAndRegistersOnlyLiveViews) {
    AdsWorld w;
    std::shared_ptr<NativeAd> ad;
    // The failure callback can stay empty, since a load that fails leaves `ad` null and stops the
    // test at the assertion.
    w.primary->loadNative(
        "n", {}, [&](std::shared_ptr<NativeAd> a) { ad = std::move(a); }, [](const AdError&) {});
    w.wait(0.6);
    ASSERT_TRUE(ad);
    EXPECT_FALSE(ad->headline().empty());
    EXPECT_FALSE(ad->body().empty());
    EXPECT_FALSE(ad->callToAction().empty());
    EXPECT_TRUE(ad->icon()->valid());
    EXPECT_TRUE(ad->adChoicesLogo()->valid());
    // An empty handle is refused, while the handle of an object that exists in the engine is
    // accepted.
    EXPECT_FALSE(ad->registerView(NativeView::Icon, Handle<GameObject>()));
    EXPECT_TRUE(
        ad->registerView(NativeView::Headline, Handle<GameObject>(w.t.engine.createObject("Headline"))));
}

TEST(AppStateNotifier, ReportsEachChangeBetweenBackgroundAndForegroundOnce) {
    AdsWorld w;
    std::vector<AppState> heard;
    // Subscribing reports nothing by itself: the first state heard below is Background, from the
    // first pause. The returned id is what ends the subscription.
    const int id = w.primary->subscribeAppState([&](AppState s) { heard.push_back(s); });
    w.t.engine.postAppPause(true);
    w.t.engine.postAppPause(true);  // minimised after losing focus: still one change
    w.frames(1);
    w.t.engine.postAppPause(false);
    w.frames(1);
    EXPECT_EQ(heard, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
    w.primary->unsubscribeAppState(id);
    // A real change of state, so only the ended subscription can keep the count at 2.
    w.t.engine.postAppPause(true);
    w.frames(1);
    EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
}  // namespace platform
