#include "scenes/kit/sibling_tray.h"

#include <cctype>

#include "menu/build_links.h"
#include "scenes/kit/brand.h"

namespace kit {

using namespace platform;

namespace {

/// Sizes of the two layouts, canvas units. The row stays narrow enough (444 units) to share the
/// menu's right column with the car on show down to a 4:3 screen.
struct Metrics {
    float tile, gap, caption, name;  // caption: its height (Row) or width (Strip); name: 0 = none
};
constexpr Metrics kRow{72, 14, 40, 24};
constexpr Metrics kStrip{68, 14, 226, 0};

constexpr Metrics metricsOf(TrayLayout layout) { return layout == TrayLayout::Row ? kRow : kStrip; }

/// Each game's tile colours (top, bottom): distinct at a glance, from the kit's family of hues.
constexpr std::array<std::array<vec4, 2>, 5> kTiles = {{
    {vec4{0.95f, 0.42f, 0.22f, 1}, vec4{0.78f, 0.22f, 0.12f, 1}},
    {vec4{0.30f, 0.78f, 0.62f, 1}, vec4{0.12f, 0.55f, 0.45f, 1}},
    {vec4{0.98f, 0.78f, 0.20f, 1}, vec4{0.88f, 0.52f, 0.06f, 1}},
    {vec4{0.62f, 0.45f, 0.95f, 1}, vec4{0.40f, 0.24f, 0.78f, 1}},
    {vec4{0.26f, 0.62f, 0.98f, 1}, vec4{0.12f, 0.38f, 0.80f, 1}},
}};

std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

/// One game's tile: a rounded square with its initial, and its name under it when `m` has names.
void tile(GameObject& tray, Behaviour& controller, const OpRef& op, size_t i, vec2 at, const Metrics& m) {
    const std::string name = kSiblingGames[i];
    GameObject& t = box(tray, name, {{0, 0}, {m.tile, m.tile}, at}, kTiles[i][0], kTiles[i][1], m.tile * 0.27f);
    auto* img = t.getComponent<ImageView>();
    img->borderWidth = 4;
    img->borderColour = {1, 1, 1, 0.9f};
    img->shadowColour = colour::shadow;
    img->shadowOffset = {0, 6};
    img->shadowBlur = 10;
    auto& initial = label(t, "Initial", name.substr(0, 1), {{0.5f, 0.5f}, {m.tile, m.tile}, {0, -3}}, m.tile * 0.62f);
    initial.outlineWidth = 4;
    initial.outlineColour = {0.05f, 0.08f, 0.2f, 0.6f};
    wire(t.addComponent<Button>(), controller, op);
    if (m.name > 0)
        label(t, "Name", upper(name), {{0.5f, 1}, {m.tile + m.gap, m.name}, {0, m.name + 4}}, 15, {1, 1, 1, 0.9f});
}

}  // namespace

vec2 siblingTraySize(TrayLayout layout) {
    const Metrics m = metricsOf(layout);
    const float tiles = 5 * m.tile + 6 * m.gap;
    if (layout == TrayLayout::Row) return {tiles, m.caption + m.tile + m.name + 2 * m.gap};
    return {m.caption + tiles, m.tile + 2 * m.gap};
}

GameObject& siblingTray(GameObject& parent, Behaviour& controller, const SiblingOps& ops, TrayLayout layout,
                        vec2 anchor, vec2 offset) {
    const Metrics m = metricsOf(layout);
    const vec2 size = siblingTraySize(layout);
    const float radius = layout == TrayLayout::Row ? 28 : size.y / 2;
    // Nearly opaque: under a panel it sits over the dimmed controls, which must not show through.
    GameObject& tray = box(parent, "SiblingGames", {anchor, size, offset}, {0.07f, 0.09f, 0.19f, 0.92f},
                           {0.05f, 0.07f, 0.16f, 0.95f}, radius);
    auto* img = tray.getComponent<ImageView>();
    img->borderWidth = 3;
    img->borderColour = {1, 1, 1, 0.22f};
    const bool row = layout == TrayLayout::Row;
    const At caption = row ? At{{0.5f, 0}, {size.x, m.caption}, {0, 6}} : At{{0, 0.5f}, {m.caption, size.y}, {m.gap, -2}};
    label(tray, "Caption", "MORE GAMES", caption, row ? 22 : 24, colour::accent);
    for (size_t i = 0; i < ops.size(); ++i) {
        const float x = (row ? 0 : m.caption) + m.gap + float(i) * (m.tile + m.gap);
        tile(tray, controller, ops[i], i, {x, row ? m.caption + 4 : m.gap}, m);
    }
    return tray;
}

}  // namespace kit
