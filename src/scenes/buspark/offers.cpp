// The reward offers, rows of the kit's panel builder: skip the level for a video, and the
// watch-ads offer (five videos switch ads off for a day) with its confirmation and its
// no-connection notice.

#include "scenes/buspark/panels.h"

namespace scenes::buspark {

using namespace platform;
using kit::Icon;
using kit::Style;

namespace {

/// The offer hides the dashboard when it opens; closing the offer brings it back.
std::function<void(Button&)> restoresDashboard(GameManager& gm) {
    return [&gm](Button& b) {
        Handle<GameManager> owner = &gm;
        b.addListener([owner] {
            if (GameManager* g = owner.get())
                if (GameObject* d = g->rccDashboard.get()) d->setActive(true);
        });
    };
}

/// The watch-ads offer's progress: "WATCH ADS n/5" on a dark chip.
void adsProgress(GameObject& card, GameManager& gm) {
    GameObject& count = card.createChild("Progress");
    count.addComponent<RectTransform>().place({0.5f, 0}, {420, 76}, {0, 384});
    auto& bg = count.addComponent<ImageView>();
    bg.colour = {0.05f, 0.07f, 0.14f, 0.6f};
    bg.cornerRadius = 38;
    bg.raycastTarget = false;
    gm.noOfAdsLeft = &kit::label(count, "Text", "WATCH ADS 0/5", {{0.5f, 0.5f}, {400, 76}, {0, -2}}, kit::size::body,
                                 kit::colour::accent);
}

std::vector<kit::PanelRow> offerRows(GameManager& gm) {
    return {
        {.name = "RewardPanel",
         .title = "SKIP LEVEL",
         .colour = kit::colour::accent,
         .card = {{0.5f, 0.5f}, {700, 600}, kResultCardOffset},
         .hero = kit::Hero::Badge,
         .badge = Icon::Next,
         .heroAt = {{0.5f, 0}, {150, 150}, {0, 90}},
         .blurb = "Stuck? Watch a short video and go straight to the next level.",
         .blurbTop = 258,
         .buttons = {{"SkipLevelButton", "WATCH & SKIP", Icon::Video, Style::Primary, {{0.5f, 1}, {480, 116}, {0, -48}}, {},
                      rewardButton(gm, RewardAdType::Skipplevel), false, "skipLevelBtn"},
                     {"CloseButton", "", Icon::Close, Style::Danger, kit::kCloseCorner, {}, {}, true}}},
        // One watched video is one step: the reward dispatch pays it with RemoveAdsOnWatchAds.
        {.name = "adsControlPanel",
         .title = "NO ADS FOR A DAY",
         .colour = kit::colour::info,
         .card = {{0.5f, 0.5f}, {820, 680}, {0, 30}},
         .hero = kit::Hero::Badge,
         .badge = Icon::Video,
         .heroAt = {{0.5f, 0}, {150, 150}, {0, 88}},
         .blurb = "Watch 5 short videos and play a whole day without ads!",
         .blurbTop = 256,
         .blurbWidth = 680,
         .content = [&gm](GameObject& card) { adsProgress(card, gm); },
         .buttons = {{"WatchButton", "WATCH VIDEO", Icon::Video, Style::Accent, {{0.5f, 1}, {500, 116}, {0, -44}},
                      {{&GameManager::noInternetAvailable}}, rewardButton(gm, RewardAdType::RemoveAd)},
                     {"CloseButton", "", Icon::Close, Style::Danger, kit::kCloseCorner, {{&GameManager::adsControlExit}},
                      restoresDashboard(gm)}}},
        {.name = "adsFreeForDayPanel",
         .title = "ADS REMOVED!",
         .colour = kit::colour::primary,
         .card = {{0.5f, 0.5f}, {720, 580}, {0, 30}},
         .hero = kit::Hero::Stars,
         .heroAt = {{0.5f, 0}, {360, 130}, {0, 74}},
         .blurb = "Thanks for watching! Enjoy 24 hours without ads.",
         .blurbTop = 226,
         .buttons = {{"OkButton", "GREAT!", Icon::Play, Style::Primary, {{0.5f, 1}, {420, 116}, {0, -48}},
                      {{&GameManager::adsFreeForDayClose}}, restoresDashboard(gm)}}},
        // Last, so that it shows over the offer that raised it.
        {.name = "noInternetPanel",
         .title = "NO INTERNET",
         .colour = kit::colour::danger,
         .card = {{0.5f, 0.5f}, {760, 560}, {0, 30}},
         .hero = kit::Hero::Badge,
         .badge = Icon::Close,
         .heroAt = {{0.5f, 0}, {140, 140}, {0, 86}},
         .blurb = "Videos need an internet connection. Please try again.",
         .blurbTop = 240,
         .blurbWidth = 660,
         .buttons = {{"OkButton", "OK", Icon::Play, Style::Info, {{0.5f, 1}, {360, 110}, {0, -44}},
                      {{&GameManager::noInternetExit}}}}},
    };
}

}  // namespace

void buildOfferPanels(GameObject& canvas, GameManager& gm) { kit::panelsFromRows(canvas, gm, offerRows(gm)); }

}  // namespace scenes::buspark
