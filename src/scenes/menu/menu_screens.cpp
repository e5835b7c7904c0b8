// The menu's full-screen screens over the showroom: the main menu with the title and the choice
// of mode (the garage has a file of its own), and the coin chip that opens the free-coins offer.

#include "platform/audio/audio_source.h"
#include "progress/keys.h"
#include "scenes/kit/keep_clear.h"
#include "scenes/kit/loading_screen.h"
#include "scenes/menu/coin_pulse.h"
#include "scenes/menu/menu_ui.h"

namespace scenes::menu {

using namespace platform;
using kit::Icon;
using kit::PanelButton;
using kit::Style;
using glm::vec4;

namespace {

// The Modern card's gradient, top colour then bottom colour; the City card takes its pair from
// kit::colour.
constexpr vec4 kModern{0.56f, 0.32f, 0.86f, 1}, kModernDark{0.36f, 0.16f, 0.62f, 1};

/// The game's logo: the parking sign beside the title, a ribbon of a tagline under them.
void logo(GameObject& parent) {
    // Narrow enough to sit between the round buttons and the coin chip on a 4:3 screen.
    GameObject& logo = parent.createChild("Logo");
    // On a 1440-unit wide 4:3 canvas this spans 376 to 1016, between the round buttons ending at
    // 160 and the coin chip starting at 1080.
    logo.addComponent<RectTransform>().place({0.5f, 0}, {640, 230}, {-24, 34});
    // The sign and the title: taller than an ad strip and with no room below, so an ad banner
    // switches them off rather than showing half of them; the tagline stays.
    GameObject& mark = logo.createChild("Mark");
    mark.addComponent<RectTransform>().place({0, 0}, {640, 140}, {0, 0});
    // Attached to the logo, which stays on, rather than to the mark, so that it is not switched
    // off together with the element it hides.
    auto& clear = logo.addComponent<KeepClearOfOverlay>();
    clear.element = &mark;
    clear.hide = true;
    GameObject& sign = kit::box(mark, "Sign", {{0, 0}, {120, 120}, {0, 8}}, kit::colour::info, kit::colour::infoDark, 28);
    auto* s = sign.getComponent<ImageView>();
    s->borderWidth = 8;
    s->borderColour = kit::colour::paper;
    s->shadowColour = kit::colour::shadow;
    s->shadowOffset = {0, 10};
    s->shadowBlur = 20;
    kit::label(sign, "P", "P", {{0.5f, 0.5f}, {120, 120}, {0, -3}}, 92);
    auto& title = kit::label(mark, "Title", "CAR PARK", {{0, 0}, {505, 130}, {138, 2}}, 96);
    title.align = HAlign::Left;
    title.outlineWidth = 6;
    title.outlineColour = {0.05f, 0.08f, 0.2f, 1};
    // A child of the logo and not of the mark, so it survives when the mark is hidden. It starts
    // at 152, below the mark's 140 units, and ends at 210, inside the logo's 230.
    GameObject& tag = kit::box(logo, "Tagline", {{0.5f, 0}, {440, 58}, {50, 152}}, kit::colour::accent, kit::colour::accentDark, 29);
    tag.getComponent<ImageView>()->shadowColour = kit::colour::shadow;
    kit::label(tag, "Text", "PARKING CHALLENGE", {{0.5f, 0.5f}, {440, 58}, {0, -2}}, kit::size::small);
}

// Unlike the mode selection, this screen is left active, so it is the one of the two showing when
// the scene starts.
void buildMainMenu(GameObject& canvas, MenuManager& mm, std::shared_ptr<const AudioClip> swish) {
    // A dim of 0 adds no backdrop, so the showroom behind stays at full brightness.
    GameObject& root = screen(canvas, "menuPanel", 0.0f, std::move(swish));
    logo(root);
    // The round buttons step down by 144 units: 120 of button and 24 of gap. GARAGE and PLAY both
    // open garagePanel and differ only in their second call. PLAY spans 230 units either side of
    // the centre, and its neighbours begin 30 units further out.
    kit::buttonsFromRow(root, mm, {
        {"QuitButton", "", Icon::Close, Style::Danger, kBackCorner, {panel("quitPanel")}},
        {"SettingsButton", "", Icon::Gear, Style::Info, {{0, 0}, {120, 120}, {40, 180}}, {panel("settingsPanel")}},
        {"RateUsButton", "", Icon::Star, Style::Accent, {{0, 0}, {120, 120}, {40, 324}}, {panel("rateUs")}},
        {"GarageButton", "GARAGE", Icon::Wheel, Style::Info, {{0.5f, 1}, {340, 124}, {-430, -70}},
         {panel("garagePanel"), {&MenuManager::garagebtnPressed}}},
        {"PlayButton", "PLAY", Icon::Play, Style::Primary, {{0.5f, 1}, {460, 156}, {0, -54}},
         {panel("garagePanel"), {&MenuManager::playbtnPressed}}},
        {"MoreGamesButton", "MORE GAMES", Icon::Next, Style::Accent, {{0.5f, 1}, {340, 124}, {430, -70}}, {panel("moreGames")}},
    });
    // buildCrossPromo reads this field and places no tray or pictures if it is empty, so this must
    // run first.
    mm.menuPanel = &root;
}

// The text fields are bare pointers that the struct does not own; the cards below fill them with
// string literals, which live as long as the program.
struct ModeCard {
    const char* name;   ///< the card's object
    const char* title;
    const char* panelName;
    // Only printed on the card, as in "4 BUMPS ALLOWED"; this code does not enforce it.
    int contactLimit;
    vec4 top, bottom;
    float x;  ///< centre's offset from the screen's centre
};

/// A mode's card: a big tappable tile with the mode's name, its rule and its length.
void modeCard(GameObject& parent, MenuManager& mm, const ModeCard& m) {
    GameObject& o = parent.createChild(m.name);
    // With centres at -290 and 290, the 540-unit cards end 20 units short of the middle, leaving a
    // 40-unit gap.
    o.addComponent<RectTransform>().place({0.5f, 0.5f}, {540, 560}, {m.x, 30});
    auto& img = o.addComponent<ImageView>();
    img.colour = m.top;
    img.colourBottom = m.bottom;
    img.cornerRadius = 44;
    img.borderWidth = 6;
    img.borderColour = {1, 1, 1, 0.85f};
    img.shadowColour = {0, 0, 0, 0.45f};
    img.shadowOffset = {0, 16};
    img.shadowBlur = 30;
    // The whole tile is the button. The name is copied into a string, so the wired call does not
    // depend on the ModeCard, which is local to buildModeSelection.
    kit::wire(o.addComponent<Button>(), mm, &MenuManager::activePanel, std::string(m.panelName));
    // From the card's top, the badge covers 50 to 220, the title 232 to 342, the rule 340 to 390
    // and the length chip 442 to 518.
    kit::badge(o, "Badge", Icon::Wheel, {1, 1, 1, 0.18f}, {{0.5f, 0}, {170, 170}, {0, 50}});
    auto& t = kit::label(o, "Title", m.title, {{0.5f, 0}, {500, 110}, {0, 232}}, kit::size::title);
    t.outlineWidth = 5;
    t.outlineColour = {0.05f, 0.08f, 0.2f, 0.8f};
    kit::label(o, "Rule", std::to_string(m.contactLimit) + " BUMPS ALLOWED", {{0.5f, 0}, {500, 50}, {0, 340}}, kit::size::small,
               {1, 1, 1, 0.85f});
    GameObject& chip = kit::box(o, "Progress", {{0.5f, 1}, {360, 76}, {0, -42}}, {0.05f, 0.07f, 0.14f, 0.45f},
                                {0.05f, 0.07f, 0.14f, 0.45f}, 38);
    // Shows the mode's length, not the player's progress; it comes from the shared constant and so
    // follows it.
    kit::label(chip, "Text", std::to_string(progress::kLevelsPerMode) + " LEVELS",
               {{0.5f, 0.5f}, {360, 76}, {0, -2}}, kit::size::small + 4);
}

void buildModeSelection(GameObject& canvas, MenuManager& mm, std::shared_ptr<const AudioClip> swish) {
    GameObject& root = screen(canvas, "modeSelectionPanel", 0.6f, std::move(swish));
    titlePlate(root, "SELECT MODE", kit::colour::primary);
    const ModeCard cards[] = {
        {"CityMode", "CITY", "cityPanel", 4, kit::colour::info, kit::colour::infoDark, -290},
        {"ModernMode", "MODERN", "modernPanel", 5, kModern, kModernDark, 290},
    };
    for (const ModeCard& c : cards) modeCard(root, mm, c);
    kit::buttonsFromRow(root, mm, {
        {"BackButton", "", Icon::Home, Style::Info, kBackCorner, {panel("modeBack")}},
        {"WexleyButton", "TRY WEXLEY", Icon::Star, Style::Accent, {{0.5f, 1}, {480, 104}, {0, -40}}, {panel("wexleyGame")}},
    });
    // Hidden until the controller switches it on; the field set next still gives buildCrossPromo
    // access to it.
    root.setActive(false);
    mm.modeSelectionPanel = &root;
}

}  // namespace

// The name is copied, so the caller's pointer need not outlive the call. It is plain text to the
// compiler: a misspelt panel name still builds.
kit::Call panel(const char* name) { return {&MenuManager::activePanel, std::string(name)}; }

GameObject& screen(GameObject& canvas, const std::string& name, float dim, std::shared_ptr<const AudioClip> swish) {
    GameObject& root = kit::layer(canvas, name);
    if (dim > 0.0f) {
        auto& bg = root.addComponent<ImageView>();
        // The backdrop is lighter at the top: a dim of 0.6 gives alpha 0.36 there and 0.6 at the
        // bottom.
        bg.colour = {0.03f, 0.05f, 0.12f, dim * 0.6f};
        bg.colourBottom = vec4{0.03f, 0.05f, 0.12f, dim};
        // Keeps this full-screen backdrop from catching taps itself.
        bg.raycastTarget = false;
    }
    // The clip is null when there is no audio device; the screen is then built without a sound.
    if (swish) {
        auto& s = root.addComponent<AudioSource>();
        s.clip = std::move(swish);
        s.playOnAwake = true;
        // buildMenuScene passes the button-click clip as the swish, so the lower pitch and volume
        // set it apart from a tap.
        s.setPitch(0.55f);
        s.setVolume(0.5f);
    }
    return root;
}

void titlePlate(GameObject& parent, const std::string& title, vec4 fill) {
    // The second colour is the fill at 70% brightness with its alpha unchanged: a channel of 0.5
    // becomes 0.35.
    GameObject& plate = kit::box(parent, "Title", {{0.5f, 0}, {560, 112}, {0, 40}}, fill, fill * vec4(0.7f, 0.7f, 0.7f, 1), 56);
    auto* img = plate.getComponent<ImageView>();
    img->borderWidth = 6;
    img->borderColour = kit::colour::paper;
    img->shadowColour = kit::colour::shadow;
    img->shadowOffset = {0, 8};
    img->shadowBlur = 16;
    auto& t = kit::label(plate, "Text", title, {{0.5f, 0.5f}, {540, 112}, {0, -3}}, kit::size::heading + 6);
    t.outlineWidth = 4;
    t.outlineColour = {0.05f, 0.08f, 0.2f, 0.7f};
}

// Each builder gets its own copy of the shared pointer, so one moving its copy leaves the others
// intact. All this must come before buildCrossPromo, which needs the main menu and mode selection.
void buildScreens(GameObject& canvas, MenuManager& mm, const std::vector<CarSpec>& cars, std::shared_ptr<const AudioClip> swish) {
    buildMainMenu(canvas, mm, swish);
    buildGarage(canvas, mm, cars, swish);
    buildModeSelection(canvas, mm, swish);
}

GameObject& buildCoinChip(GameObject& canvas, MenuManager& mm) {
    TextView& amount = kit::coinChip(canvas, "Coins", kCoinChipAt, "0");
    // kit::coinChip returns the number's text view; the chip itself is that text's parent.
    GameObject& chip = *amount.gameObject().parent();
    chip.getComponent<ImageView>()->borderWidth = 3;
    chip.getComponent<ImageView>()->borderColour = {1, 1, 1, 0.22f};
    auto& pulse = chip.addComponent<CoinPulse>();
    pulse.amount = &amount;
    // Relies on the chip having a child named "Coin" that carries a PictureView; the result is
    // used unchecked.
    pulse.coin = chip.findChild("Coin")->getComponent<PictureView>();
    // Gives the controller the text to write to; the "0" above is only the starting text.
    mm.coinText = &amount;
    // The chip is the way to the free-coins offer: a plus on its corner says it can be tapped.
    chip.getComponent<ImageView>()->raycastTarget = true;
    kit::wire(chip.addComponent<Button>(), mm, &MenuManager::RewardPanelShow);
    // Hangs 14 units below the chip, so its lower edge is at 158 (48 + 96 + 14), exactly where
    // buildCrossPromo starts the tray.
    GameObject& plus = kit::box(chip, "More", {{1, 1}, {50, 50}, {12, 14}}, kit::colour::primary, kit::colour::primaryDark, 25);
    plus.getComponent<ImageView>()->borderWidth = 3;
    plus.getComponent<ImageView>()->borderColour = kit::colour::paper;
    kit::label(plus, "Text", "+", {{0.5f, 0.5f}, {50, 50}, {0, -3}}, kit::size::small + 8);
    // Moves the chip down under an ad banner; the tray and promotion picture follow, as each is
    // set to keep below the one above.
    chip.addComponent<KeepClearOfOverlay>();
    return chip;
}

}  // namespace scenes::menu
