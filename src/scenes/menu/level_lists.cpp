// The level lists: one frame over the showroom holding each mode's card of 30 level buttons in a
// grid. Each button carries, in this order, the newest-level marker and the lock mark that the
// controller takes off as levels unlock; every lock starts shown and only level 1 starts tappable.

#include "progress/keys.h"
#include "scenes/kit/loading_screen.h"
#include "scenes/menu/menu_ui.h"

namespace scenes::menu {

using namespace platform;
using kit::Icon;
using kit::Style;
using glm::vec2;
using glm::vec4;

namespace {

constexpr int kColumns = 6;
constexpr vec2 kButton{140, 112};
constexpr vec2 kGap{26, 20};

struct ModeList {
    const char* panelName;  ///< the mode's panel object
    const char* title;
    const char* back;       ///< the panel name that returns to the mode selection
    vec4 colour;
    MenuManager::Object MenuManager::*panelField;
    MenuManager::Object MenuManager::*contentField;
};

/// Level `number`'s button: a tile with its number, the marker (a gold ring and a play badge)
/// and the lock mark (an opaque slab with a padlock) over it.
void levelButton(GameObject& content, MenuManager& mm, int number, vec2 at) {
    GameObject& o = content.createChild("Level" + std::to_string(number));
    o.addComponent<RectTransform>().place({0, 0}, kButton, at);
    auto& img = o.addComponent<ImageView>();
    img.colour = kit::colour::primary;
    img.colourBottom = kit::colour::primaryDark;
    img.cornerRadius = 28;
    img.shadowColour = kit::colour::shadow;
    img.shadowOffset = {0, 6};
    img.shadowBlur = 10;
    auto& n = o.addComponent<TextView>();
    n.text = std::to_string(number);
    n.fontSize = kit::size::heading + 8;
    n.bold = true;
    n.shadowColour = {0, 0, 0, 0.35f};
    n.raycastTarget = false;
    auto& button = o.addComponent<Button>();
    button.interactable = number == 1;
    kit::wire(button, mm, &MenuManager::levelSelect, number);

    // The marker fits inside the tile, so that the lock mark hides it on a locked level.
    GameObject& marker = kit::box(o, "Marker", {{0.5f, 0.5f}, kButton, {0, 0}}, vec4(0), vec4(0), 28);
    auto* ring = marker.getComponent<ImageView>();
    ring->borderWidth = 7;
    ring->borderColour = kit::colour::accent;
    kit::badge(marker, "Play", Icon::Play, kit::colour::accent, {{1, 0}, {44, 44}, {-4, 4}});

    GameObject& lock = kit::box(o, "Lock", {{0.5f, 0.5f}, kButton, {0, 0}}, {0.32f, 0.36f, 0.48f, 1}, {0.22f, 0.25f, 0.35f, 1}, 28);
    kit::iconImage(lock, "Padlock", Icon::Lock, {{0.5f, 0.5f}, {62, 62}, {0, -4}}, {1, 1, 1, 0.8f});
}

void modeList(GameObject& frame, MenuManager& mm, const ModeList& m, std::shared_ptr<const AudioClip> swish) {
    GameObject& root = screen(frame, m.panelName, 0.0f, std::move(swish));
    const vec2 grid{kColumns * kButton.x + (kColumns - 1) * kGap.x,
                    5 * kButton.y + 4 * kGap.y};
    GameObject& card = kit::panel(root, "Card", {{0.5f, 0.5f}, grid + vec2(120, 170), {0, 60}});
    kit::ribbon(card, m.title, m.colour);
    GameObject& content = card.createChild("Content");
    content.addComponent<RectTransform>().place({0.5f, 0}, grid, {0, 100});
    for (int i = 0; i < progress::kLevelsPerMode; ++i)
        levelButton(content, mm, i + 1,
                    {float(i % kColumns) * (kButton.x + kGap.x), float(i / kColumns) * (kButton.y + kGap.y)});
    kit::buttonsFromRow(card, mm, {{"BackButton", "", Icon::Home, Style::Info, {{0, 0}, {96, 96}, {-28, -28}}, {panel(m.back)}}});
    root.setActive(false);
    mm.*m.panelField = &root;
    mm.*m.contentField = &content;
}

}  // namespace

void buildLevelLists(GameObject& canvas, MenuManager& mm, std::shared_ptr<const AudioClip> swish) {
    GameObject& frame = screen(canvas, "levelSelectionMainObj", 0.5f, nullptr);
    const ModeList lists[] = {
        {"cityModePanel", "CITY LEVELS", "cityBack", kit::colour::info, &MenuManager::cityModePanel,
         &MenuManager::cityModeContent},
        {"modernModePanel", "MODERN LEVELS", "modernBack", {0.56f, 0.32f, 0.86f, 1}, &MenuManager::modernModePanel,
         &MenuManager::modernModeContent},
    };
    for (const ModeList& m : lists) modeList(frame, mm, m, swish);
    frame.setActive(false);
    mm.levelSelectionMainObj = &frame;
}

}  // namespace scenes::menu
