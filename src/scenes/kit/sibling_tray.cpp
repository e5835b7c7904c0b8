#include "scenes/kit/sibling_tray.h"

#include <cctype>

#include "menu/build_links.h"
#include "scenes/kit/brand.h"

namespace kit {

using namespace platform;

namespace {

constexpr float kTile = 96, kGap = 24, kCaption = 44, kName = 28;

/// Each game's tile colours (top, bottom): distinct at a glance, from the kit's family of hues.
constexpr std::array<std::array<vec4, 2>, 5> kTiles = {{
    {vec4{0.95f, 0.42f, 0.22f, 1}, vec4{0.78f, 0.22f, 0.12f, 1}},
    {vec4{0.30f, 0.78f, 0.62f, 1}, vec4{0.12f, 0.55f, 0.45f, 1}},
    {vec4{0.98f, 0.78f, 0.20f, 1}, vec4{0.88f, 0.52f, 0.06f, 1}},
    {vec4{0.62f, 0.45f, 0.95f, 1}, vec4{0.40f, 0.24f, 0.78f, 1}},
    {vec4{0.26f, 0.62f, 0.98f, 1}, vec4{0.12f, 0.38f, 0.80f, 1}},
}};

/// One game's tile: a rounded square with its initial, its name under it.
void tile(GameObject& tray, Behaviour& controller, const OpRef& op, size_t i, vec2 at) {
    const std::string name = kSiblingGames[i];
    GameObject& t = box(tray, name, {{0, 0}, {kTile, kTile}, at}, kTiles[i][0], kTiles[i][1], 26);
    auto* img = t.getComponent<ImageView>();
    img->borderWidth = 4;
    img->borderColour = {1, 1, 1, 0.9f};
    img->shadowColour = colour::shadow;
    img->shadowOffset = {0, 6};
    img->shadowBlur = 10;
    auto& initial = label(t, "Initial", name.substr(0, 1), {{0.5f, 0.5f}, {kTile, kTile}, {0, -3}}, size::heading + 4);
    initial.outlineWidth = 4;
    initial.outlineColour = {0.05f, 0.08f, 0.2f, 0.6f};
    wire(t.addComponent<Button>(), controller, op);
    std::string upperName = name;
    for (char& c : upperName) c = char(std::toupper(static_cast<unsigned char>(c)));
    label(t, "Name", upperName, {{0.5f, 1}, {kTile + kGap, kName}, {0, kName + 4}}, 18, {1, 1, 1, 0.9f});
}

}  // namespace

vec2 siblingTraySize(bool vertical) {
    const float along = 5 * kTile + 6 * kGap + (vertical ? 4 * kName : 0);
    const float across = kTile + 2 * kGap + kName + 6;
    return vertical ? vec2{across + kGap, along + kCaption} : vec2{along, across + kCaption};
}

GameObject& siblingTray(GameObject& parent, Behaviour& controller, const SiblingOps& ops, const At& at, bool vertical) {
    GameObject& tray = box(parent, "SiblingGames", at, {0.05f, 0.07f, 0.16f, 0.72f}, {0.05f, 0.07f, 0.16f, 0.82f}, 34);
    auto* img = tray.getComponent<ImageView>();
    img->borderWidth = 3;
    img->borderColour = {1, 1, 1, 0.22f};
    label(tray, "Caption", "MORE GAMES", {{0.5f, 0}, {at.size.x, kCaption}, {0, 10}}, 24, colour::accent);
    for (size_t i = 0; i < ops.size(); ++i) {
        const float step = kTile + kGap + (vertical ? kName : 0);
        const vec2 place = vertical ? vec2{(at.size.x - kTile) / 2, kCaption + kGap + float(i) * step}
                                    : vec2{kGap + float(i) * step, kCaption + 4};
        tile(tray, controller, ops[i], i, place);
    }
    return tray;
}

}  // namespace kit
