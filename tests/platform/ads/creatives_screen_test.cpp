// The sandbox's creatives drawn over the game with the software renderer, at 16:9 and 4:3: each
// shows in the first frame after it was asked for, where it belongs, marked as a test ad, with
// the interstitial's close button only after its wait and the rewarded video's countdown running.
// Every picture is also written beside the test binary (ads_*.png) for people to look at.

#include <gtest/gtest.h>

#include "platform/ads/ad_sandbox.h"
#include "platform/ads/primary_network.h"
#include "support/game_app.h"

namespace platform {
namespace {

struct Screen {
    const char* name;
    int width, height;
};

/// The game at one screen size, its pictures on demand.
class GameScreen : public testing::TestApp {
  public:
    explicit GameScreen(Screen s) : TestApp(options(s)), name_(s.name) {
        host().start();
        wait(1.0);
    }

    PrimaryAdNetwork& primary() { return *engine().service<PrimaryAdNetwork>(); }
    AdSandbox& sandbox() { return *engine().service<AdSandbox>(); }
    void wait(double seconds) { frames(int(seconds * 60 + 0.5)); }
    /// The next frame, also written as ads_WHAT_SCREEN.png.
    Image shot(const std::string& what) {
        auto picture = runtime().renderOneFrame(engine(), 1.0 / 60);
        if (!picture) return {};
        writePng(*picture,
                 std::filesystem::path(CARPARK_TEST_OUTPUT_DIR) / ("ads_" + what + "_" + name_ + ".png"));
        return *picture;
    }
    std::shared_ptr<FullScreenAd> loadFullScreen(bool rewarded) {
        std::shared_ptr<FullScreenAd> ad;
        auto done = [&](std::shared_ptr<FullScreenAd> a, std::optional<AdError>) { ad = std::move(a); };
        if (rewarded)
            primary().loadRewarded(kTestRewardedId, {}, done);
        else
            primary().loadInterstitial(kTestInterstitialId, {{"unity-admob"}, {}}, done);
        wait(0.6);
        return ad;
    }

  private:
    static testing::TestAppOptions options(Screen s) {
        testing::TestAppOptions o = testing::gameScenes("buspark");
        o.size = {s.width, s.height};
        return o;
    }
    std::string name_;
};

/// How many pixels of `r` differ between two pictures by more than a little.
int changed(const Image& a, const Image& b, const ScreenRect& r) {
    int n = 0;
    for (int y = int(r.y); y < int(r.y + r.height); ++y)
        for (int x = int(r.x); x < int(r.x + r.width); ++x) {
            const glm::ivec4 d = glm::abs(glm::ivec4(a.pixel(x, y)) - glm::ivec4(b.pixel(x, y)));
            n += d.r + d.g + d.b > 24;
        }
    return n;
}

/// Whether `r` holds the test badge's yellow.
bool hasBadge(const Image& image, const ScreenRect& r) {
    for (int y = int(r.y); y < int(r.y + r.height); ++y)
        for (int x = int(r.x); x < int(r.x + r.width); ++x) {
            const glm::u8vec4 p = image.pixel(x, y);
            if (p.r > 230 && p.g > 185 && p.g < 225 && p.b < 80) return true;
        }
    return false;
}

/// The adaptive banner the controller asks for (a quarter of the width, in dp) at the bottom.
std::shared_ptr<BannerView> bottomBanner(GameScreen& g, glm::ivec2 screen) {
    return g.primary().createBanner(kTestBannerId, AdSize::anchoredAdaptive(screen.x / 4), AdPosition::Bottom);
}

/// Where that banner's strip lies, pixels.
ScreenRect bottomStrip(glm::ivec2 screen) {
    const float dp = AdSandbox::dp(screen);
    const float bw = float(screen.x / 4) * dp, bh = float(AdSize::anchoredAdaptive(screen.x / 4).height) * dp;
    return {(screen.x - bw) / 2, screen.y - bh, bw, bh};
}

class CreativesOnScreen : public ::testing::TestWithParam<Screen> {
  protected:
    void SetUp() override { game_ = std::make_unique<GameScreen>(GetParam()); }
    void TearDown() override { game_.reset(); }
    std::unique_ptr<GameScreen> game_;
};

TEST_P(CreativesOnScreen, BannersSitAtTheirPositionsOverTheGame) {
    GameScreen& g = *game_;
    const Image before = g.shot("none");
    ASSERT_TRUE(before.valid()) << "no offscreen GL context";
    const glm::ivec2 screen{before.width, before.height};
    const float dp = AdSandbox::dp(screen);
    auto banner = bottomBanner(g, screen);
    banner->loadAd({});
    g.wait(0.6);
    const Image withBanner = g.shot("banner");
    const ScreenRect strip = bottomStrip(screen);
    const float bw = strip.width, bh = strip.height;
    EXPECT_GT(changed(before, withBanner, strip), int(bw * bh * 0.5f)) << "the strip along the bottom";
    EXPECT_EQ(changed(before, withBanner, {0, 0, float(screen.x), float(screen.y) - bh - 4}), 0)
        << "nothing above the strip";
    EXPECT_TRUE(hasBadge(withBanner, {strip.x, strip.y, 50 * dp, 20 * dp})) << "marked as a test ad";

    auto mrec = g.primary().createBanner(kTestBannerId, AdSize::mediumRectangle(), AdPosition::TopLeft);
    mrec->loadAd({});
    g.wait(0.6);
    const Image withBoth = g.shot("mrec");
    const ScreenRect rect{0, 0, 300 * dp, 250 * dp};
    EXPECT_GT(changed(withBanner, withBoth, rect), int(rect.width * rect.height * 0.5f));
    EXPECT_TRUE(hasBadge(withBoth, {0, 0, 60 * dp, 24 * dp}));
    mrec->hide();
    banner->destroy();
    EXPECT_EQ(changed(before, g.shot("hidden"), {0, 0, float(screen.x), float(screen.y)}), 0);
}

// After its first frame the strip is drawn from a snapshot: the same pixels, a new creative
// shows as soon as it loads, and a strip first drawn under a full-screen ad is not kept with the
// ad's pixels in it.
TEST_P(CreativesOnScreen, AStripDrawnFromItsSnapshotLooksTheSameAndFollowsItsCreative) {
    GameScreen& g = *game_;
    const Image before = g.shot("none");
    ASSERT_TRUE(before.valid()) << "no offscreen GL context";
    const glm::ivec2 screen{before.width, before.height};
    const float dp = AdSandbox::dp(screen);
    auto banner = bottomBanner(g, screen);
    const ScreenRect strip = bottomStrip(screen);
    const float bw = strip.width, bh = strip.height;
    const ScreenRect all{0, 0, float(screen.x), float(screen.y)};
    banner->loadAd({});
    g.wait(0.6);
    const Image full = g.shot("banner_full"), kept = g.shot("banner_kept");
    EXPECT_GT(changed(before, full, strip), int(bw * bh * 0.5f));
    EXPECT_EQ(changed(full, kept, all), 0);

    banner->loadAd({});  // the next house creative
    g.wait(0.6);
    const Image next = g.shot("banner_next"), nextKept = g.shot("banner_next_kept");
    EXPECT_GT(changed(kept, next, strip), int(bw * bh * 0.05f)) << "still the old creative";
    EXPECT_EQ(changed(next, nextKept, all), 0);

    auto ad = g.loadFullScreen(false);
    ASSERT_TRUE(ad);
    ad->show();
    banner->loadAd({});  // this creative is first drawn under the interstitial
    g.wait(0.6);
    g.shot("banner_under_ad");
    g.wait(2.5);  // until its close button shows
    EXPECT_TRUE(g.sandbox().closeFullScreen());
    g.wait(0.1);
    const Image uncovered = g.shot("banner_uncovered"), uncoveredKept = g.shot("banner_uncovered_kept");
    EXPECT_GT(changed(nextKept, uncovered, strip), int(bw * bh * 0.05f));
    EXPECT_TRUE(hasBadge(uncoveredKept, {strip.x, strip.y, 50 * dp, 20 * dp})) << "not the strip";
    EXPECT_EQ(changed(uncovered, uncoveredKept, all), 0) << "the kept strip holds the interstitial";
}

TEST_P(CreativesOnScreen, AnInterstitialCoversTheNextFrameAndOffersItsCloseButtonAfterThreeSeconds) {
    GameScreen& g = *game_;
    const Image before = g.shot("none");
    ASSERT_TRUE(before.valid()) << "no offscreen GL context";
    const glm::ivec2 screen{before.width, before.height};
    auto ad = g.loadFullScreen(false);
    ASSERT_TRUE(ad);
    ad->show();
    const Image first = g.shot("interstitial");
    const ScreenRect all{0, 0, float(screen.x), float(screen.y)};
    EXPECT_GT(changed(before, first, all), screen.x * screen.y * 0.8)
        << "covers the screen in the next frame";
    g.wait(3.1);
    const Image later = g.shot("interstitial_close");
    const ScreenRect close = CreativePainter::fullScreenButtons(screen, FullScreenStyle::Still).close;
    EXPECT_GT(changed(first, later, close), 20) << "the countdown became the close button";
    EXPECT_EQ(
        changed(first, later, {0, close.y + close.height + 4, all.width, all.height - close.height - 8}), 0)
        << "a still: nothing else moved";
    EXPECT_TRUE(g.sandbox().closeFullScreen());
}

TEST_P(CreativesOnScreen, ARewardedVideoCountsDownThenShowsItsEndCard) {
    GameScreen& g = *game_;
    auto ad = g.loadFullScreen(true);
    ASSERT_TRUE(ad);
    int rewards = 0;
    ad->show([&](const AdReward&) { ++rewards; });
    g.wait(2.0);
    const Image early = g.shot("rewarded");
    ASSERT_TRUE(early.valid());
    const glm::ivec2 screen{early.width, early.height};
    g.wait(4.0);
    const Image mid = g.shot("rewarded_later");
    const float u = screen.y / 100.0f;
    EXPECT_GT(changed(early, mid, {3 * u, 3 * u, 36 * u, 8 * u}), 20) << "the countdown moved on";
    EXPECT_TRUE(hasBadge(mid, {screen.x / 2 - 8 * u, 3 * u, 16 * u, 6 * u}));
    g.wait(10.0);
    g.shot("rewarded_end");
    EXPECT_EQ(rewards, 1);
    ad.reset();
}

TEST_P(CreativesOnScreen, AnAppOpenSplashCanBeLeftAtOnce) {
    GameScreen& g = *game_;
    std::shared_ptr<FullScreenAd> ad;
    g.primary().loadAppOpen(
        kTestAppOpenId, ScreenOrientation::LandscapeLeft, {},
        [&](std::shared_ptr<FullScreenAd> a, std::optional<AdError>) { ad = std::move(a); });
    g.wait(0.6);
    ASSERT_TRUE(ad);
    ad->show();
    const Image splash = g.shot("appopen");
    ASSERT_TRUE(splash.valid());
    EXPECT_TRUE(hasBadge(splash, {0, 0, splash.height * 0.25f, splash.height * 0.12f}));
    EXPECT_TRUE(g.sandbox().closeFullScreen()) << "\"Continue to app\" is there from the start";
}

INSTANTIATE_TEST_SUITE_P(Screens, CreativesOnScreen,
                         ::testing::Values(Screen{"16x9", 1280, 720}, Screen{"4x3", 1024, 768}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
