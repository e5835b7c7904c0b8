#include "scenes/kit/panel_parts.h"

#include <algorithm>

#include "scenes/kit/keep_clear.h"

namespace kit {

using namespace platform;

namespace {
/// The bold font's average advance of a capital, as a fraction of its size (for fitting texts).
constexpr float kBoldAdvance = 0.66f;

/// The raised look of ribbons and badges: `fill` shading to `shade` of itself at the bottom, a
/// white rim of opacity `rim` and a soft shadow; it takes no touches.
void raise(GameObject& o, vec4 fill, float shade, float radius, float rim) {
    auto& img = o.addComponent<ImageView>();
    img.colour = fill;
    img.colourBottom = fill * vec4(shade, shade, shade, 1.0f);
    img.cornerRadius = radius;
    img.borderWidth = 5;
    img.borderColour = {1, 1, 1, rim};
    img.shadowColour = colour::shadow;
    img.shadowOffset = {0, 8};
    img.shadowBlur = 14;
    img.raycastTarget = false;
}
}  // namespace

GameObject& layer(GameObject& parent, const std::string& name) {
    GameObject& o = parent.createChild(name);
    o.addComponent<RectTransform>().stretch();
    return o;
}

GameObject& modal(GameObject& parent, const std::string& name, const At& card) {
    GameObject& root = layer(parent, name);
    scrim(root, "Scrim");
    panel(root, "Card", card);
    return root;
}

GameObject& cardOf(GameObject& modalRoot) { return *modalRoot.findChild("Card"); }

TextView& ribbon(GameObject& card, const std::string& title, vec4 fill) {
    const float width = std::clamp(float(title.size()) * size::heading * kBoldAdvance + 110.0f, 400.0f, 720.0f);
    GameObject& r = card.createChild("Ribbon");
    r.addComponent<RectTransform>().place({0.5f, 0.0f}, {width, 110}, {0, -48});
    // It stands out above its card, where a banner at the top can reach it.
    r.addComponent<scenes::KeepClearOfOverlay>();
    raise(r, fill, 0.78f, 28, 0.9f);
    auto& t = label(r, "Title", title, {{0.5f, 0.5f}, {width - 40, 110}, {0, -2}}, size::heading);
    t.outlineWidth = 3;
    t.outlineColour = fill * vec4(0.45f, 0.45f, 0.45f, 1.0f);
    return t;
}

Button& pill(GameObject& parent, const std::string& name, const std::string& text, Icon icon, Style style,
             const At& at) {
    Button& b = button(parent, name, text, style, at);
    GameObject& o = b.gameObject();
    // The icon and the text are centred as one group; the font shrinks until the group fits.
    const float iconSize = at.size.y * 0.5f, gap = at.size.y * 0.14f, room = at.size.x - at.size.y * 0.6f;
    float font = std::min(size::body + 4.0f, at.size.y * 0.42f);
    auto textWidth = [&] { return float(text.size()) * font * kBoldAdvance; };
    while (font > size::small - 6 && iconSize + gap + textWidth() > room) font -= 2.0f;
    const float group = iconSize + gap + textWidth();
    const float left = (at.size.x - group) * 0.5f;
    if (GameObject* t = o.findChild("Text")) {
        t->getComponent<RectTransform>()->offset.x = left + iconSize + gap + textWidth() * 0.5f - at.size.x * 0.5f;
        t->getComponent<TextView>()->fontSize = font;
    }
    iconImage(o, "Icon", icon, {{0.0f, 0.5f}, {iconSize, iconSize}, {left, -2}});
    return b;
}

GameObject& stars(GameObject& parent, const std::string& name, const At& at, int count) {
    GameObject& row = parent.createChild(name);
    row.addComponent<RectTransform>().place(at.anchor, at.size, at.offset);
    const float step = at.size.x / float(std::max(count, 1));
    for (int i = 0; i < count; ++i) {
        const bool middle = count % 2 == 1 && i == count / 2;
        const float s = std::min(step, at.size.y) * (middle ? 1.0f : 0.78f);
        const float x = step * (float(i) + 0.5f) - at.size.x * 0.5f;
        const float y = middle ? -6.0f : 14.0f;  // the middle star sits a little higher
        iconImage(row, "StarShadow", Icon::Star, {{0.5f, 0.5f}, {s, s}, {x, y + 6.0f}}, colour::accentDark);
        iconImage(row, "Star", Icon::Star, {{0.5f, 0.5f}, {s, s}, {x, y}}, colour::accent);
    }
    return row;
}

void lightStars(GameObject& row, int lit) {
    constexpr vec4 kUnlit{0.1f, 0.12f, 0.2f, 0.45f}, kUnlitShadow{1, 1, 1, 0.18f};
    int star = 0;
    for (size_t i = 0; i < row.childCount(); ++i) {
        GameObject* c = row.child(i);
        auto* pic = c ? c->getComponent<PictureView>() : nullptr;
        if (!pic) continue;
        // Each star is its shadow followed by the star itself.
        const bool shadow = c->name() == "StarShadow";
        const bool on = star < lit;
        pic->colour = shadow ? (on ? colour::accentDark : kUnlitShadow) : (on ? colour::accent : kUnlit);
        if (!shadow) ++star;
    }
}

GameObject& badge(GameObject& parent, const std::string& name, Icon icon, vec4 fill, const At& at) {
    GameObject& b = parent.createChild(name);
    b.addComponent<RectTransform>().place(at.anchor, at.size, at.offset);
    raise(b, fill, 0.75f, at.size.x * 0.5f, 0.85f);
    iconImage(b, "Icon", icon, {{0.5f, 0.5f}, at.size * 0.56f});
    return b;
}

}  // namespace kit
