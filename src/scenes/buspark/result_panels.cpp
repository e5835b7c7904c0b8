// The pause panel, the two result panels (rows of the kit's panel builder) and the short
// level-failed pop-up.

#include "scenes/buspark/panels.h"
#include "scenes/kit/sibling_tray.h"

namespace scenes::buspark {

using namespace platform;
using kit::Call;
using kit::Icon;
using kit::Style;

namespace {

/// The medium rectangle shown with the pause panel goes away with it, whichever way it is left.
std::vector<Call> leavePause(const char* panel) {
    return {{&GameManager::activePanel, std::string(panel)}, {&GameManager::HidemdiumrectAd}};
}

/// A result panel's button that leaves the level through the controller's panel dispatch.
std::vector<Call> leave(const char* how) { return {{&GameManager::activePanel, std::string(how)}}; }

/// The reward line of the complete panel: a coin and the level reward in big figures.
TextView& rewardLine(GameObject& card) {
    kit::label(card, "RewardCaption", "LEVEL REWARD", {{0.5f, 0}, {400, 40}, {0, 224}}, kit::size::small,
               {1, 1, 1, 0.75f});
    GameObject& line = card.createChild("Reward");
    line.addComponent<RectTransform>().place({0.5f, 0}, {380, 104}, {0, 262});
    kit::iconImage(line, "Coin", Icon::Coin, {{0, 0.5f}, {92, 92}, {40, 0}}, kit::colour::accent);
    TextView& score = kit::label(line, "Score", "150", {{1, 0.5f}, {220, 104}, {-20, -2}}, kit::size::title,
                                 kit::colour::accent);
    score.align = HAlign::Left;
    score.outlineWidth = 4;
    score.outlineColour = {0.45f, 0.22f, 0.0f, 1};
    return score;
}

/// The fail panel's way to the skip-level offer (the controller's RewardPanel, opened over it),
/// shown only while the offer has its button.
void opensSkipOffer(Button& skip, GameManager& gm) {
    Handle<GameManager> owner = &gm;
    skip.addListener([owner] {
        if (GameManager* g = owner.get())
            if (GameObject* o = g->RewardPanel.get()) o->setActive(true);
    });
    skip.gameObject().addComponent<ShownWith>().source = [owner]() -> GameObject* {
        GameManager* g = owner.get();
        return g ? g->skipLevelBtn.get() : nullptr;
    };
}

/// The sibling games' strip just under a result panel's card (the native ad takes its right).
void siblingsUnder(GameObject& card, GameManager& gm) {
    const float height = kit::siblingTraySize(kit::TrayLayout::Strip).y;
    kit::siblingTray(card, gm, kit::TrayLayout::Strip, {0.5f, 1}, {0, height + 14});
}

std::vector<kit::PanelRow> resultRows(GameManager& gm) {
    const kit::At homeCorner{{0, 1}, {116, 116}, {70, -34}};
    return {
        {.name = "pausePanel",
         .title = "PAUSED",
         .colour = kit::colour::info,
         // Beside the medium rectangle the pause panel shows at the top left, not under it.
         .card = {{1, 0.5f}, {660, 700}, {-60, 30}},
         .content = [&gm](GameObject& card) {
             gm.pauseTotalText = &kit::coinChip(card, "Coins", {{0.5f, 0}, {320, 84}, {0, 100}}, "0");
         },
         .buttons = {{"ResumeButton", "RESUME", Icon::Play, Style::Primary, {{0.5f, 0}, {460, 116}, {0, 230}}, leavePause("resume")},
                     {"RestartButton", "RESTART", Icon::Retry, Style::Info, {{0.5f, 0}, {460, 110}, {0, 376}}, leavePause("restart")},
                     {"HomeButton", "HOME", Icon::Home, Style::Danger, {{0.5f, 0}, {460, 110}, {0, 516}}, leavePause("home")}}},
        {.name = "completePanel",
         .title = "LEVEL COMPLETE!",
         .colour = kit::colour::primary,
         .card = {{0.5f, 0.5f}, {820, 780}, kResultCardOffset},
         .hero = kit::Hero::Stars,
         .heroAt = {{0.5f, 0}, {420, 150}, {0, 72}},
         .content = [&gm](GameObject& card) {
             if (GameObject* stars = card.findChild("Stars")) stars->addComponent<EarnedStars>();
             gm.completeLevelScore = &rewardLine(card);
             gm.completeTotalText = &kit::coinChip(card, "Total", {{0.5f, 0}, {260, 72}, {0, 382}}, "0");
             siblingsUnder(card, gm);
         },
         .buttons = {{"DoubleCoinsButton", "x2 COINS", Icon::Video, Style::Accent, {{0.5f, 1}, {500, 108}, {0, -178}}, {},
                      rewardButton(gm, RewardAdType::DoubleCoins), false, "doubleCoinsBtn"},
                     {"HomeButton", "", Icon::Home, Style::Info, homeCorner, leave("home")},
                     {"RetryButton", "", Icon::Retry, Style::Info, {{0, 1}, {116, 116}, {210, -34}}, leave("retry")},
                     {"NextButton", "NEXT", Icon::Next, Style::Primary, {{1, 1}, {380, 116}, {-70, -34}}, leave("next")}}},
        {.name = "failPanel",
         .title = "LEVEL FAILED",
         .colour = kit::colour::danger,
         .card = {{0.5f, 0.5f}, {820, 720}, kResultCardOffset},
         .hero = kit::Hero::Badge,
         .badge = Icon::Close,
         .heroAt = {{0.5f, 0}, {140, 140}, {0, 84}},
         .content = [&gm](GameObject& card) {
             auto& why = kit::label(card, "Reason", "Too many bumps! Take it slow.", {{0.5f, 0}, {700, 60}, {0, 240}},
                                    kit::size::body);
             why.colour = {1, 1, 1, 0.9f};
             gm.failTotalText = &kit::coinChip(card, "Coins", {{0.5f, 0}, {260, 72}, {0, 316}}, "0");
             siblingsUnder(card, gm);
         },
         .buttons = {{"SkipLevelButton", "SKIP LEVEL", Icon::Video, Style::Accent, {{0.5f, 1}, {500, 104}, {0, -172}}, {},
                      [&gm](Button& b) { opensSkipOffer(b, gm); }},
                     {"HomeButton", "", Icon::Home, Style::Info, homeCorner, leave("home")},
                     {"RetryButton", "RETRY", Icon::Retry, Style::Primary, {{1, 1}, {500, 116}, {-70, -34}}, leave("retry")}}},
    };
}

void buildLevelFailedPopUp(GameObject& canvas, GameManager& gm) {
    GameObject& root = kit::layer(canvas, "LevelFailedPopUp");
    kit::scrim(root, "Scrim");
    GameObject& banner = root.createChild("Banner");
    banner.addComponent<RectTransform>().place({0.5f, 0.5f}, {900, 230}, {0, 0});
    auto& img = banner.addComponent<ImageView>();
    img.colour = kit::colour::danger;
    img.colourBottom = kit::colour::dangerDark;
    img.cornerRadius = 40;
    img.borderWidth = 6;
    img.borderColour = {1, 1, 1, 0.9f};
    img.shadowColour = {0, 0, 0, 0.5f};
    img.shadowOffset = {0, 16};
    img.shadowBlur = 30;
    kit::badge(banner, "Badge", Icon::Close, kit::colour::dangerDark, {{0.5f, 0}, {130, 130}, {0, -70}});
    auto& t = kit::label(banner, "Title", "LEVEL FAILED", {{0.5f, 0.5f}, {860, 120}, {0, 30}}, kit::size::title);
    t.outlineWidth = 5;
    t.outlineColour = {0.4f, 0.05f, 0.05f, 1};
    root.setActive(false);
    gm.LevelFailedPopUp = &root;
}

}  // namespace

void buildResultPanels(GameObject& canvas, GameManager& gm) {
    kit::panelsFromRows(canvas, gm, resultRows(gm));
    buildLevelFailedPopUp(canvas, gm);
}

}  // namespace scenes::buspark
