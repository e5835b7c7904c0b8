// The reward offers: skip the level for a video, and the watch-ads offer (five videos switch ads
// off for a day) with its confirmation and its no-connection notice.

#include "scenes/buspark/panels.h"

namespace scenes::buspark {

using namespace platform;

namespace {

/// A paragraph under a card's badge.
TextView& blurb(GameObject& card, const std::string& text, float top, float width = 600) {
    auto& t = kit::label(card, "Blurb", text, {{0.5f, 0}, {width, 110}, {0, top}}, kit::size::body, {1, 1, 1, 0.92f}, false);
    t.wrap = true;
    return t;
}

/// The round close button on a card's top-right corner.
Button& closeButton(GameObject& card) {
    return kit::iconButton(card, "CloseButton", kit::Icon::Close, kit::Style::Danger, {{1, 0}, {96, 96}, {28, -28}});
}

/// The offer hides the dashboard when it opens; closing the offer brings it back.
void restoresDashboard(Button& b, GameManager& gm) {
    Handle<GameManager> owner = &gm;
    b.addListener([owner] {
        if (GameManager* g = owner.get())
            if (GameObject* d = g->rccDashboard.get()) d->setActive(true);
    });
}

void buildSkipOffer(GameObject& canvas, GameManager& gm) {
    GameObject& root = modal(canvas, "RewardPanel", {{0.5f, 0.5f}, {700, 600}, kResultCardOffset});
    GameObject& card = cardOf(root);
    ribbon(card, "SKIP LEVEL", kit::colour::accent);
    badge(card, "Badge", kit::Icon::Next, kit::colour::accent, {{0.5f, 0}, {150, 150}, {0, 90}});
    blurb(card, "Stuck? Watch a short video and go straight to the next level.", 258);
    Button& skip = pill(card, "SkipLevelButton", "WATCH & SKIP", kit::Icon::Video, kit::Style::Primary,
                        {{0.5f, 1}, {480, 116}, {0, -48}});
    rewardButton(skip, gm, RewardAdType::Skipplevel);
    gm.skipLevelBtn = &skip.gameObject();
    Handle<GameObject> self = &root;
    closeButton(card).addListener([self] {
        if (GameObject* o = self.get()) o->setActive(false);
    });
    root.setActive(false);
    gm.RewardPanel = &root;
}

void buildWatchAdsOffer(GameObject& canvas, GameManager& gm) {
    GameObject& root = modal(canvas, "adsControlPanel", {{0.5f, 0.5f}, {820, 680}, {0, 30}});
    GameObject& card = cardOf(root);
    ribbon(card, "NO ADS FOR A DAY", kit::colour::info);
    badge(card, "Badge", kit::Icon::Video, kit::colour::info, {{0.5f, 0}, {150, 150}, {0, 88}});
    blurb(card, "Watch 5 short videos and play a whole day without ads!", 256, 680);

    GameObject& count = card.createChild("Progress");
    count.addComponent<RectTransform>().place({0.5f, 0}, {420, 76}, {0, 384});
    auto& bg = count.addComponent<ImageView>();
    bg.colour = {0.05f, 0.07f, 0.14f, 0.6f};
    bg.cornerRadius = 38;
    bg.raycastTarget = false;
    gm.noOfAdsLeft = &kit::label(count, "Text", "WATCH ADS 0/5", {{0.5f, 0.5f}, {400, 76}, {0, -2}}, kit::size::body,
                                 kit::colour::accent);

    // One watched video is one step: the reward dispatch pays it with RemoveAdsOnWatchAds.
    Button& watch = pill(card, "WatchButton", "WATCH VIDEO", kit::Icon::Video, kit::Style::Accent,
                         {{0.5f, 1}, {500, 116}, {0, -44}});
    call(watch, gm, "noInternetAvailable");
    rewardButton(watch, gm, RewardAdType::RemoveAd);

    Button& close = closeButton(card);
    call(close, gm, "adsControlExit");
    restoresDashboard(close, gm);
    root.setActive(false);
    gm.adsControlPanel = &root;
}

void buildAdFreeConfirmation(GameObject& canvas, GameManager& gm) {
    GameObject& root = modal(canvas, "adsFreeForDayPanel", {{0.5f, 0.5f}, {720, 580}, {0, 30}});
    GameObject& card = cardOf(root);
    ribbon(card, "ADS REMOVED!", kit::colour::primary);
    stars(card, "Stars", {{0.5f, 0}, {360, 130}, {0, 74}});
    blurb(card, "Thanks for watching! Enjoy 24 hours without ads.", 226, 600);
    Button& ok = pill(card, "OkButton", "GREAT!", kit::Icon::Play, kit::Style::Primary, {{0.5f, 1}, {420, 116}, {0, -48}});
    call(ok, gm, "adsFreeForDayClose");
    restoresDashboard(ok, gm);
    root.setActive(false);
    gm.adsFreeForDayPanel = &root;
}

void buildNoInternetNotice(GameObject& canvas, GameManager& gm) {
    GameObject& root = modal(canvas, "noInternetPanel", {{0.5f, 0.5f}, {760, 560}, {0, 30}});
    GameObject& card = cardOf(root);
    ribbon(card, "NO INTERNET", kit::colour::danger);
    badge(card, "Badge", kit::Icon::Close, kit::colour::danger, {{0.5f, 0}, {140, 140}, {0, 86}});
    blurb(card, "Videos need an internet connection. Please try again.", 240, 660);
    call(pill(card, "OkButton", "OK", kit::Icon::Play, kit::Style::Info, {{0.5f, 1}, {360, 110}, {0, -44}}), gm,
         "noInternetExit");
    root.setActive(false);
    gm.noInternetPanel = &root;
}

}  // namespace

void buildOfferPanels(GameObject& canvas, GameManager& gm) {
    buildSkipOffer(canvas, gm);
    buildWatchAdsOffer(canvas, gm);
    buildAdFreeConfirmation(canvas, gm);
    // Last, so that it shows over the offer that raised it.
    buildNoInternetNotice(canvas, gm);
}

}  // namespace scenes::buspark
