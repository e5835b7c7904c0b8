// The menu's two panels around rewarded videos, as rows: the free-coins offer (a video for 300
// coins; the ad controller switches it off when the video pays) and the congratulation on a car
// that videos have unlocked.

#include "ads/SetRewardType.h"
#include "scenes/menu/menu_ui.h"

namespace scenes::menu {

using namespace platform;
using kit::Icon;
using kit::Style;

namespace {

/// The watch button pays fixed coins: it sets the reward type beside asking for the video.
void paysFixedCoins(Button& button) {
    // The component sits on the button's own object, so the wired target lives and goes with the
    // button. Of the three buttons below only WatchButton names this function, as the last entry
    // of its row.
    auto& type = button.gameObject().addComponent<SetRewardType>();
    // Stored while the panel is built: the wiring hands over just the component and the method, so
    // the type has to be in place before the button is pressed. No amount is set here; the 300 in
    // the panel's blurb is display text.
    type.currentRewardAdType = RewardAdType::FixedCoins;
    kit::wire(button, type, &SetRewardType::SetCurrentRewardAdType);
}

}  // namespace

// Both panels go to the kit as one table, and the buttons name MenuManager methods by member
// pointer, with `mm` as the object passed beside them. The rows use designated initialisers, which
// C++ accepts only in the order the row type declares its fields, so a new entry has to keep that
// order. Fields left out take their defaults, as .badge does in the second row, whose hero is
// Stars.
void buildRewardPanels(GameObject& canvas, MenuManager& mm) {
    kit::panelsFromRows(canvas, mm,
                        {
                            {.name = "RewardPanel",
                             .title = "FREE COINS",
                             .colour = kit::colour::accent,
                             .card = {{0.5f, 0.5f}, {700, 560}, {0, 30}},
                             .hero = kit::Hero::Badge,
                             .badge = Icon::Coin,
                             .heroAt = {{0.5f, 0}, {140, 140}, {0, 76}},
                             .blurb = "Watch a short video and 300 coins are yours.",
                             .blurbTop = 236,
                             .blurbWidth = 560,
                             .buttons = {{"CloseButton",
                                          "",
                                          Icon::Close,
                                          Style::Danger,
                                          kit::kCloseCorner,
                                          {{&MenuManager::RewardPanelClose}}},
                                         {"WatchButton",
                                          "WATCH",
                                          Icon::Video,
                                          Style::Primary,
                                          {{0.5f, 1}, {380, 120}, {0, -44}},
                                          {{&MenuManager::showRewardedAd}},
                                          paysFixedCoins}}},
                            {.name = "carUnlockedCongPanel",
                             .title = "CAR UNLOCKED!",
                             .colour = kit::colour::primary,
                             .card = {{0.5f, 0.5f}, {700, 520}, {0, 30}},
                             .hero = kit::Hero::Stars,
                             .heroAt = {{0.5f, 0}, {360, 130}, {0, 80}},
                             .blurb = "Thanks for watching! This car is yours now.",
                             .blurbTop = 230,
                             .blurbWidth = 580,
                             .buttons = {{"OkButton",
                                          "GREAT",
                                          Icon::Play,
                                          Style::Primary,
                                          {{0.5f, 1}, {340, 110}, {0, -40}},
                                          {{&MenuManager::carUnlockPanelClose}}}}},
                        });
}

}  // namespace scenes::menu
