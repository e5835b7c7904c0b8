#include "scenes/buspark/ui_parts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"

namespace scenes::buspark {

using namespace platform;
using glm::vec2;
using glm::vec4;

namespace {
/// The bold font's average advance of a capital, as a fraction of its size (for fitting texts).
constexpr float kBoldAdvance = 0.66f;
}  // namespace

GameObject& layer(GameObject& parent, const std::string& name) {
    GameObject& o = parent.createChild(name);
    o.addComponent<RectTransform>().stretch();
    return o;
}

GameObject& modal(GameObject& parent, const std::string& name, const At& card) {
    GameObject& root = layer(parent, name);
    kit::scrim(root, "Scrim");
    kit::panel(root, "Card", card);
    return root;
}

GameObject& cardOf(GameObject& modalRoot) { return *modalRoot.findChild("Card"); }

TextView& ribbon(GameObject& card, const std::string& title, vec4 fill) {
    const float width = std::clamp(float(title.size()) * kit::size::heading * kBoldAdvance + 110.0f, 400.0f, 720.0f);
    GameObject& r = card.createChild("Ribbon");
    r.addComponent<RectTransform>().place({0.5f, 0.0f}, {width, 110}, {0, -48});
    auto& img = r.addComponent<ImageView>();
    img.colour = fill;
    img.colourBottom = fill * vec4(0.78f, 0.78f, 0.78f, 1.0f);
    img.cornerRadius = 28;
    img.borderWidth = 5;
    img.borderColour = {1, 1, 1, 0.9f};
    img.shadowColour = kit::colour::shadow;
    img.shadowOffset = {0, 8};
    img.shadowBlur = 14;
    img.raycastTarget = false;
    auto& t = kit::label(r, "Title", title, {{0.5f, 0.5f}, {width - 40, 110}, {0, -2}}, kit::size::heading);
    t.outlineWidth = 3;
    t.outlineColour = fill * vec4(0.45f, 0.45f, 0.45f, 1.0f);
    return t;
}

Button& pill(GameObject& parent, const std::string& name, const std::string& text, kit::Icon icon, kit::Style style,
             const At& at) {
    Button& b = kit::button(parent, name, text, style, at);
    GameObject& o = b.gameObject();
    // The icon and the text are centred as one group; the font shrinks until the group fits.
    const float iconSize = at.size.y * 0.5f, gap = at.size.y * 0.14f, room = at.size.x - at.size.y * 0.6f;
    float font = std::min(kit::size::body + 4.0f, at.size.y * 0.42f);
    auto textWidth = [&] { return float(text.size()) * font * kBoldAdvance; };
    while (font > kit::size::small - 6 && iconSize + gap + textWidth() > room) font -= 2.0f;
    const float group = iconSize + gap + textWidth();
    const float left = (at.size.x - group) * 0.5f;
    if (GameObject* t = o.findChild("Text")) {
        t->getComponent<RectTransform>()->offset.x = left + iconSize + gap + textWidth() * 0.5f - at.size.x * 0.5f;
        t->getComponent<TextView>()->fontSize = font;
    }
    kit::iconImage(o, "Icon", icon, {{0.0f, 0.5f}, {iconSize, iconSize}, {left, -2}});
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
        kit::iconImage(row, "StarShadow", kit::Icon::Star, {{0.5f, 0.5f}, {s, s}, {x, y + 6.0f}}, kit::colour::accentDark);
        kit::iconImage(row, "Star", kit::Icon::Star, {{0.5f, 0.5f}, {s, s}, {x, y}}, kit::colour::accent);
    }
    return row;
}

void SpinnerTurn::onTick() {
    constexpr double kStepSeconds = 0.08;
    elapsed_ += platform::Time::unscaledDeltaTime();
    const int lead = int(elapsed_ / kStepSeconds) % int(dots.size());
    const int n = int(dots.size());
    for (int i = 0; i < n; ++i)
        if (ImageView* img = dots[size_t(i)].get()) {
            const int behind = (lead - i + n) % n;  // 0 for the leading dot
            img->colour.a = tint.a * (1.0f - 0.85f * float(behind) / float(n - 1));
        }
}

GameObject& spinner(GameObject& parent, const std::string& name, const At& at, vec4 tint) {
    GameObject& ring = parent.createChild(name);
    auto& turn = ring.addComponent<SpinnerTurn>();
    turn.tint = tint;
    ring.addComponent<RectTransform>().place(at.anchor, at.size, at.offset);
    constexpr int kDots = 10;
    const float radius = at.size.x * 0.38f, dot = at.size.x * 0.16f;
    for (int i = 0; i < kDots; ++i) {
        const float a = float(i) / float(kDots) * 6.2831853f - 1.5707963f;
        GameObject& d = ring.createChild("Dot");
        d.addComponent<RectTransform>().place({0.5f, 0.5f}, vec2(dot * (0.55f + 0.45f * float(i) / kDots)),
                                              {std::cos(a) * radius, std::sin(a) * radius});
        auto& img = d.addComponent<ImageView>();
        img.colour = {tint.r, tint.g, tint.b, tint.a * (0.15f + 0.85f * float(i) / float(kDots - 1))};
        img.cornerRadius = dot;
        img.raycastTarget = false;
        turn.dots.push_back(&img);
    }
    return ring;
}

void ShownWith::onStart() {
    GameObject* s = source ? source() : nullptr;
    if (!s || !s->activeSelf()) gameObject().setActive(false);
}

GameObject& badge(GameObject& parent, const std::string& name, kit::Icon icon, vec4 fill, const At& at) {
    GameObject& b = parent.createChild(name);
    b.addComponent<RectTransform>().place(at.anchor, at.size, at.offset);
    auto& img = b.addComponent<ImageView>();
    img.colour = fill;
    img.colourBottom = fill * vec4(0.75f, 0.75f, 0.75f, 1.0f);
    img.cornerRadius = at.size.x * 0.5f;
    img.borderWidth = 5;
    img.borderColour = {1, 1, 1, 0.85f};
    img.shadowColour = kit::colour::shadow;
    img.shadowOffset = {0, 8};
    img.shadowBlur = 14;
    img.raycastTarget = false;
    kit::iconImage(b, "Icon", icon, {{0.5f, 0.5f}, at.size * 0.56f});
    return b;
}

}  // namespace scenes::buspark
