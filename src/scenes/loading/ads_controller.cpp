// The ad controller as the first scene makes it: the build's ad settings (test mode, so every
// primary ad unit is the network's published test unit), every kind of ad in use, the level's
// 150 coins that a double-coins reward doubles, and the four panels of rewarded requests and
// payouts. The panels sit on a canvas under the controller's own object, so they live exactly as
// long as the controller does and leave with a copy that a reloaded first scene removes.

#include "ads/AdsManager.h"
#include "platform/core/engine.h"
#include "scenes/kit/panel_rows.h"
#include "scenes/loading/ads_controller.h"

namespace scenes::loading {

using namespace platform;
using kit::Icon;
using kit::Style;

namespace {

/// The coins a level pays (the complete panel's reward): the double-coins video adds twice this.
constexpr int32_t kLevelCoins = 150;
/// Above every canvas of the scenes: the panels answer the player's own reward request.
constexpr int kPanelsSortOrder = 30;
/// The video network's game id of this build (the sandbox takes any that is not empty).
constexpr const char* kVideoGameId = "5802731";

void configure(AdsManager& ads) {
    ads.testMode = true;
    ads.admobAppId = kTestAppId;
    ads.useMediumRectBanner = true;
    ads.useNativeAd = true;
    ads.useAppOpenAd = true;
    ads.selectedBannerType = BannerType::AdaptiveBanner;
    ads.selectedBannerPosition = AdPosition::Top;
    ads.UnityAdId = kVideoGameId;
    ads.RewardEarned = kLevelCoins;
}

kit::PanelRow notice(const char* name, const char* title, glm::vec4 colour, Icon badge, const char* blurb,
                     const char* button) {
    return {.name = name,
            .title = title,
            .colour = colour,
            .card = {{0.5f, 0.5f}, {760, 560}, {0, 30}},
            .hero = kit::Hero::Badge,
            .badge = badge,
            .heroAt = {{0.5f, 0}, {140, 140}, {0, 86}},
            .blurb = blurb,
            .blurbTop = 240,
            .blurbWidth = 660,
            .buttons = {{"OkButton",
                         button,
                         Icon::Play,
                         Style::Primary,
                         {{0.5f, 1}, {360, 110}, {0, -44}},
                         {},
                         {},
                         true}}};
}

kit::PanelRow reward(const char* name, const char* title, const char* blurb) {
    return {.name = name,
            .title = title,
            .colour = kit::colour::accent,
            .card = {{0.5f, 0.5f}, {720, 580}, {0, 30}},
            .hero = kit::Hero::Stars,
            .heroAt = {{0.5f, 0}, {360, 130}, {0, 74}},
            .blurb = blurb,
            .blurbTop = 226,
            .buttons = {{"OkButton",
                         "GREAT!",
                         Icon::Coin,
                         Style::Accent,
                         {{0.5f, 1}, {420, 116}, {0, -48}},
                         {},
                         {},
                         true}}};
}

}  // namespace

void addAdsController(Engine& engine) {
    GameObject& root = engine.createObject("AdsManager");
    AdsManager& ads = root.addComponent<AdsManager>();
    configure(ads);
    GameObject& canvas = root.createChild("AdPanelCanvas");
    canvas.addComponent<Canvas>().sortOrder = kPanelsSortOrder;
    canvas.getComponent<Canvas>()->matchHeight = 1.0f;
    kit::panelsFromRows(canvas, ads,
                        {notice("NoInternet", "NO INTERNET", kit::colour::danger, Icon::Close,
                                "Videos need an internet connection. Please try again.", "OK"),
                         notice("NoadsAvailable", "NO VIDEO YET", kit::colour::info, Icon::Video,
                                "No video is ready right now. Please try again in a moment.", "OK"),
                         reward("CashReward", "+300 COINS", "Thanks for watching! 300 coins are yours."),
                         reward("DoubleCashReward", "COINS DOUBLED",
                                "Thanks for watching! This level paid twice its coins.")});
}

}  // namespace scenes::loading
