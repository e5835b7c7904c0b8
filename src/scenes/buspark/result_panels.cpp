// The pause panel, the two result panels and the short level-failed pop-up.

#include "scenes/buspark/panels.h"

namespace scenes::buspark {

using namespace platform;

namespace {

/// The medium rectangle shown with the pause panel goes away with it, whichever way it is left.
void leavePause(Button& b, GameManager& gm, const std::string& panel) {
    call(b, gm, "activePanel", panel);
    call(b, gm, "HidemdiumrectAd");
}

void buildPausePanel(GameObject& canvas, GameManager& gm) {
    GameObject& root = modal(canvas, "pausePanel", {{0.5f, 0.5f}, {660, 700}, {0, 30}});
    GameObject& card = cardOf(root);
    ribbon(card, "PAUSED", kit::colour::info);
    gm.pauseTotalText = &kit::coinChip(card, "Coins", {{0.5f, 0}, {320, 84}, {0, 100}}, "0");
    leavePause(pill(card, "ResumeButton", "RESUME", kit::Icon::Play, kit::Style::Primary, {{0.5f, 0}, {460, 116}, {0, 230}}),
               gm, "resume");
    leavePause(pill(card, "RestartButton", "RESTART", kit::Icon::Retry, kit::Style::Info, {{0.5f, 0}, {460, 110}, {0, 376}}),
               gm, "restart");
    leavePause(pill(card, "HomeButton", "HOME", kit::Icon::Home, kit::Style::Danger, {{0.5f, 0}, {460, 110}, {0, 516}}),
               gm, "home");
    root.setActive(false);
    gm.pausePanel = &root;
}

/// The reward line of the complete panel: a coin and the level reward in big figures.
TextView& rewardLine(GameObject& card) {
    kit::label(card, "RewardCaption", "LEVEL REWARD", {{0.5f, 0}, {400, 40}, {0, 224}}, kit::size::small,
               {1, 1, 1, 0.75f});
    GameObject& line = card.createChild("Reward");
    line.addComponent<RectTransform>().place({0.5f, 0}, {380, 104}, {0, 262});
    kit::iconImage(line, "Coin", kit::Icon::Coin, {{0, 0.5f}, {92, 92}, {40, 0}}, kit::colour::accent);
    TextView& score = kit::label(line, "Score", "150", {{1, 0.5f}, {220, 104}, {-20, -2}}, kit::size::title,
                                 kit::colour::accent);
    score.align = HAlign::Left;
    score.outlineWidth = 4;
    score.outlineColour = {0.45f, 0.22f, 0.0f, 1};
    return score;
}

void buildCompletePanel(GameObject& canvas, GameManager& gm) {
    GameObject& root = modal(canvas, "completePanel", {{0.5f, 0.5f}, {820, 780}, kResultCardOffset});
    GameObject& card = cardOf(root);
    ribbon(card, "LEVEL COMPLETE!", kit::colour::primary);
    stars(card, "Stars", {{0.5f, 0}, {420, 150}, {0, 72}});
    gm.completeLevelScore = &rewardLine(card);
    gm.completeTotalText = &kit::coinChip(card, "Total", {{0.5f, 0}, {260, 72}, {0, 382}}, "0");

    Button& doubler = pill(card, "DoubleCoinsButton", "x2 COINS", kit::Icon::Video, kit::Style::Accent,
                           {{0.5f, 1}, {500, 108}, {0, -178}});
    rewardButton(doubler, gm, RewardAdType::DoubleCoins);
    gm.doubleCoinsBtn = &doubler.gameObject();

    call(kit::iconButton(card, "HomeButton", kit::Icon::Home, kit::Style::Info, {{0, 1}, {116, 116}, {70, -34}}), gm,
         "activePanel", std::string("home"));
    call(kit::iconButton(card, "RetryButton", kit::Icon::Retry, kit::Style::Info, {{0, 1}, {116, 116}, {210, -34}}), gm,
         "activePanel", std::string("retry"));
    call(pill(card, "NextButton", "NEXT", kit::Icon::Next, kit::Style::Primary, {{1, 1}, {380, 116}, {-70, -34}}), gm,
         "activePanel", std::string("next"));
    root.setActive(false);
    gm.completePanel = &root;
}

void buildFailPanel(GameObject& canvas, GameManager& gm) {
    GameObject& root = modal(canvas, "failPanel", {{0.5f, 0.5f}, {820, 720}, kResultCardOffset});
    GameObject& card = cardOf(root);
    ribbon(card, "LEVEL FAILED", kit::colour::danger);
    badge(card, "Badge", kit::Icon::Close, kit::colour::danger, {{0.5f, 0}, {140, 140}, {0, 84}});
    auto& why = kit::label(card, "Reason", "Too many bumps! Take it slow.", {{0.5f, 0}, {700, 60}, {0, 240}}, kit::size::body);
    why.colour = {1, 1, 1, 0.9f};
    gm.failTotalText = &kit::coinChip(card, "Coins", {{0.5f, 0}, {260, 72}, {0, 316}}, "0");

    // The skip-level offer (the controller's RewardPanel) opens over this panel.
    Handle<GameManager> owner = &gm;
    Button& skip = pill(card, "SkipLevelButton", "SKIP LEVEL", kit::Icon::Video, kit::Style::Accent,
                        {{0.5f, 1}, {500, 104}, {0, -172}});
    skip.addListener([owner] {
        if (GameManager* g = owner.get())
            if (GameObject* o = g->RewardPanel.get()) o->setActive(true);
    });
    skip.gameObject().addComponent<ShownWith>().source = [owner]() -> GameObject* {
        GameManager* g = owner.get();
        return g ? g->skipLevelBtn.get() : nullptr;
    };
    call(kit::iconButton(card, "HomeButton", kit::Icon::Home, kit::Style::Info, {{0, 1}, {116, 116}, {70, -34}}), gm,
         "activePanel", std::string("home"));
    call(pill(card, "RetryButton", "RETRY", kit::Icon::Retry, kit::Style::Primary, {{1, 1}, {500, 116}, {-70, -34}}), gm,
         "activePanel", std::string("retry"));
    root.setActive(false);
    gm.failPanel = &root;
}

void buildLevelFailedPopUp(GameObject& canvas, GameManager& gm) {
    GameObject& root = layer(canvas, "LevelFailedPopUp");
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
    badge(banner, "Badge", kit::Icon::Close, kit::colour::dangerDark, {{0.5f, 0}, {130, 130}, {0, -70}});
    auto& t = kit::label(banner, "Title", "LEVEL FAILED", {{0.5f, 0.5f}, {860, 120}, {0, 30}}, kit::size::title);
    t.outlineWidth = 5;
    t.outlineColour = {0.4f, 0.05f, 0.05f, 1};
    root.setActive(false);
    gm.LevelFailedPopUp = &root;
}

}  // namespace

void buildResultPanels(GameObject& canvas, GameManager& gm) {
    buildPausePanel(canvas, gm);
    buildCompletePanel(canvas, gm);
    buildFailPanel(canvas, gm);
    buildLevelFailedPopUp(canvas, gm);
}

}  // namespace scenes::buspark
