// The menu's modal panels as rows: settings with the two volume sliders, the privacy policy and
// the way back to the consent choice,
// the quit confirmation, and the three message panels.

#include "scenes/menu/menu_ui.h"

namespace scenes::menu {

using namespace platform;
using kit::Call;
using kit::Icon;
using kit::Style;

namespace {

/// A caption and a slider across the card, `top` units from its top edge.
Slider& volumeRow(GameObject& card, const std::string& name, const std::string& caption, float top) {
    // Caption and slider hang from opposite top corners, each 70 units in. On the 760-unit
    // settings card the caption covers 70 to 290 and the slider 290 to 690, so they meet without
    // overlapping.
    auto& t = kit::label(card, name + "Caption", caption, {{0, 0}, {220, 60}, {70, top}}, kit::size::body);
    t.align = HAlign::Left;
    // The starting value is only a placeholder: buildMenuScene sets both sliders to the stored
    // volume after the panels are built.
    return kit::slider(card, name, {{1, 0}, {400, 60}, {-70, top}}, 0.0f);
}

// The callbacks in these rows hold `mm` and `gdpr` by reference, so both objects must still be
// alive whenever a callback runs.
std::vector<kit::PanelRow> menuRows(MenuManager& mm, GDPRScript& gdpr) {
    // Shared by the three message panels. Their cards are 540 high, so the button covers 390 to
    // 500 from the top, below the blurb that starts at 230.
    const kit::At okAt{{0.5f, 1}, {340, 110}, {0, -40}};
    // Designated initialisers must follow the order in which PanelRow declares its fields; a field
    // left out keeps its default.
    return {
        {.name = "settingsPanel",
         .title = "SETTINGS",
         .colour = kit::colour::info,
         .card = {{0.5f, 0.5f}, {760, 540}, {0, 30}},
         .content = [&mm](GameObject& card) {
             // Keeps the slider where buildMenuScene can reach it to set its value.
             mm.musicSlider = &volumeRow(card, "musicSlider", "MUSIC", 120);
             // The row ends at 290 (230 + 60), and the bottom buttons start at 386 (540 - 50 -
             // 104), which leaves 96 units between them.
             mm.soundSlider = &volumeRow(card, "soundSlider", "SOUND", 230);
         },
         .buttons = {{"CloseButton", "", Icon::Close, Style::Danger, kit::kCloseCorner, {panel("settingsBack")}},
                     {"PrivacyButton", "POLICY", Icon::Next, Style::Info, {{0, 1}, {320, 104}, {50, -50}},
                      {panel("privacyPolicy")}},
                     privacyEntry(gdpr, {{1, 1}, {320, 104}, {-50, -50}})}},
        {.name = "quitPanel",
         .title = "QUIT GAME?",
         .colour = kit::colour::danger,
         .card = {{0.5f, 0.5f}, {760, 440}, {0, 30}},
         .blurb = "Leaving so soon? Your coins and levels are saved.",
         .blurbTop = 110,
         .blurbWidth = 620,
         .buttons = {{"NoButton", "STAY", Icon::Play, Style::Primary, {{0, 1}, {300, 116}, {60, -50}}, {panel("quitNo")}},
                     {"YesButton", "QUIT", Icon::Close, Style::Danger, {{1, 1}, {300, 116}, {-60, -50}}, {panel("quitYes")}}}},
        {.name = "noAdavailablePanel",
         .title = "NO VIDEO",
         .colour = kit::colour::accent,
         .card = {{0.5f, 0.5f}, {700, 540}, {0, 30}},
         .hero = kit::Hero::Badge,
         .badge = Icon::Video,
         .heroAt = {{0.5f, 0}, {130, 130}, {0, 80}},
         .blurb = "No video is ready right now. Please try again in a moment.",
         .blurbTop = 230,
         .buttons = {{"OkButton", "OK", Icon::Play, Style::Primary, okAt, {{&MenuManager::noAdAvailableClose}}}}},
        {.name = "noInternetAvailablePanel",
         .title = "NO INTERNET",
         .colour = kit::colour::danger,
         .card = {{0.5f, 0.5f}, {700, 540}, {0, 30}},
         .hero = kit::Hero::Badge,
         .badge = Icon::Close,
         .heroAt = {{0.5f, 0}, {130, 130}, {0, 80}},
         .blurb = "Check your connection and try again.",
         .blurbTop = 230,
         .buttons = {{"OkButton", "OK", Icon::Play, Style::Primary, okAt, {{&MenuManager::nointernetPanelClose}}}}},
        {.name = "notEnoughCoinsPanel",
         .title = "NOT ENOUGH COINS",
         .colour = kit::colour::accent,
         .card = {{0.5f, 0.5f}, {700, 540}, {0, 30}},
         .hero = kit::Hero::Badge,
         .badge = Icon::Coin,
         .heroAt = {{0.5f, 0}, {130, 130}, {0, 80}},
         .blurb = "Park cars to earn coins: every level pays 150.",
         .blurbTop = 230,
         .buttons = {{"OkButton", "OK", Icon::Play, Style::Primary, okAt, {{&MenuManager::notEnoughCoinsPanelClose}}}}},
    };
}

}  // namespace

void buildPanels(GameObject& canvas, MenuManager& mm) {
    // Each privacyFlow call creates another "GDPR" object, so this should run once per scene. The
    // script lives on that object, not in the temporary rows, and so outlasts this call.
    kit::panelsFromRows(canvas, mm, menuRows(mm, privacyFlow(canvas.engine())));
}

}  // namespace scenes::menu
