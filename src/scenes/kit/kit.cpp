/*
 * Builds the UI pieces the screens are made of, as child objects with their components already
 * styled. Most builders go through element, which creates the child and places its RectTransform
 * from an At, then add a view; button and iconButton share makeButton for fill, shadow and click
 * listener, and add a label or icon child on top. Each returns the object or component for the
 * caller to adjust further. wire connects a finished button to a registered operation, checking it
 * while the scene is built.
 */
#include "scenes/kit/kit.h"

namespace kit {

using namespace platform;

namespace {
// The main fill colour of a button; bottomOf gives its partner for the lower end of the gradient,
// so a new style needs a case in both.
vec4 fillOf(Style s) {
    switch (s) {
        case Style::Primary: return colour::primary;
        case Style::Accent: return colour::accent;
        case Style::Danger: return colour::danger;
        case Style::Info: return colour::info;
        case Style::Ghost: return {1, 1, 1, 0.16f};
    }
    return colour::info;
}
vec4 bottomOf(Style s) {
    switch (s) {
        case Style::Primary: return colour::primaryDark;
        case Style::Accent: return colour::accentDark;
        case Style::Danger: return colour::dangerDark;
        case Style::Info: return colour::infoDark;
        case Style::Ghost: return {1, 1, 1, 0.10f};
    }
    return colour::infoDark;
}
GameObject& element(GameObject& parent, const std::string& name, const At& at) {
    GameObject& o = parent.createChild(name);
    o.addComponent<RectTransform>().place(at.anchor, at.size, at.offset);
    return o;
}
Button& makeButton(GameObject& o, Style style, float radius, std::function<void()> onClick) {
    auto& img = o.addComponent<ImageView>();
    img.colour = fillOf(style);
    img.colourBottom = bottomOf(style);
    img.cornerRadius = radius;
    // A Ghost button is mostly see-through, so it goes without a shadow and is marked out by a
    // border instead.
    img.shadowColour = style == Style::Ghost ? vec4(0.0f) : colour::shadow;
    img.shadowOffset = {0, 6};
    img.shadowBlur = 10;
    if (style == Style::Ghost) {
        img.borderWidth = 3;
        img.borderColour = {1, 1, 1, 0.55f};
    }
    auto& b = o.addComponent<Button>();
    // An empty function is not added, so a button built without onClick has no listener until one
    // is attached, for example by wire.
    if (onClick) b.addListener(std::move(onClick));
    return b;
}
}  // namespace

GameObject& canvas(Engine& engine, const std::string& name, int sortOrder) {
    GameObject& o = engine.createObject(name);
    o.addComponent<Canvas>().sortOrder = sortOrder;
    return o;
}

GameObject& scrim(GameObject& parent, const std::string& name) {
    GameObject& o = parent.createChild(name);
    // Stretched over the parent instead of placed by an At, so it has no size of its own to keep
    // up to date.
    o.addComponent<RectTransform>().stretch();
    o.addComponent<ImageView>().colour = colour::scrim;
    return o;
}

GameObject& panel(GameObject& parent, const std::string& name, const At& at) {
    GameObject& o = element(parent, name, at);
    auto& img = o.addComponent<ImageView>();
    img.colour = colour::panelTop;
    img.colourBottom = colour::panelBottom;
    img.cornerRadius = 36;
    img.borderWidth = 3;
    img.borderColour = {1, 1, 1, 0.18f};
    img.shadowColour = {0, 0, 0, 0.45f};
    img.shadowOffset = {0, 14};
    img.shadowBlur = 30;
    return o;
}

TextView& label(GameObject& parent, const std::string& name, const std::string& text, const At& at, float fontSize,
                vec4 c, bool bold) {
    GameObject& o = element(parent, name, at);
    auto& t = o.addComponent<TextView>();
    t.text = text;
    t.fontSize = fontSize;
    t.colour = c;
    t.bold = bold;
    t.shadowColour = {0, 0, 0, 0.35f};
    return t;
}

Button& button(GameObject& parent, const std::string& name, const std::string& text, Style style, const At& at,
               std::function<void()> onClick) {
    GameObject& o = element(parent, name, at);
    // Half the height as corner radius makes the ends full half circles.
    Button& b = makeButton(o, style, at.size.y / 2, std::move(onClick));
    // The text scales with the button up to the body size: a height of 80 gives 36, while 100
    // would give 45 and is held at 40.
    auto& t = label(o, "Text", text, {{0.5f, 0.5f}, at.size, {0, -2}}, std::min(size::body, at.size.y * 0.45f));
    t.outlineWidth = 0;
    return b;
}

Button& iconButton(GameObject& parent, const std::string& name, Icon icon, Style style, const At& at,
                   std::function<void()> onClick) {
    GameObject& o = element(parent, name, at);
    // Half the shorter side gives a circle when the size is square, and a pill otherwise.
    Button& b = makeButton(o, style, std::min(at.size.x, at.size.y) / 2, std::move(onClick));
    iconImage(o, "Icon", icon, {{0.5f, 0.5f}, at.size * 0.55f});
    return b;
}

GameObject& iconImage(GameObject& parent, const std::string& name, Icon kind, const At& at, vec4 tint) {
    GameObject& o = element(parent, name, at);
    auto& pic = o.addComponent<PictureView>();
    pic.setPicture(icon(kind, 128));
    pic.colour = tint;
    // The picture takes no touches, so a tap on an icon reaches the button beneath it.
    pic.raycastTarget = false;
    return o;
}

Slider& slider(GameObject& parent, const std::string& name, const At& at, float value) {
    GameObject& o = element(parent, name, at);
    auto& s = o.addComponent<Slider>();
    s.trackColour = {0.05f, 0.07f, 0.14f, 0.8f};
    s.fillColour = colour::accent;
    s.setValue(value);
    return s;
}

TextView& coinChip(GameObject& parent, const std::string& name, const At& at, const std::string& amount) {
    GameObject& o = element(parent, name, at);
    auto& bg = o.addComponent<ImageView>();
    bg.colour = {0.05f, 0.07f, 0.14f, 0.55f};
    bg.cornerRadius = at.size.y / 2;
    bg.raycastTarget = false;
    // The sizes follow the chip's height. For a chip of 200 x 80 the coin is 64 across and 8 in
    // from the left, and the amount is 120 wide, ends 24 short of the right edge and uses font
    // size 44.
    iconImage(o, "Coin", Icon::Coin, {{0, 0.5f}, {at.size.y * 0.8f, at.size.y * 0.8f}, {at.size.y * 0.1f, 0}},
              colour::accent);
    auto& t = label(o, "Amount", amount, {{1, 0.5f}, {at.size.x - at.size.y, at.size.y}, {-at.size.y * 0.3f, 0}},
                    at.size.y * 0.55f);
    // Right alignment holds the last digit in place while the number grows towards the coin.
    t.align = HAlign::Right;
    return t;
}

void wire(Button& button, Behaviour& target, const OpRef& op, OpArg arg) {
    std::string error;
    const OpInfo* info = op.resolve(target, error);
    // The two sides differ when an operation without an argument is given one, or when one that
    // needs an argument gets none. The null test comes first because a failed resolve has no info
    // to read.
    if (info && (info->arg == ArgKind::None) != std::holds_alternative<std::monostate>(arg))
        error = info->name + (info->arg == ArgKind::None ? " takes no argument" : " needs an argument");
    // The code after this block reads info unchecked, so it relies on resolve filling error
    // whenever it returns null.
    if (!error.empty()) {
        button.engine().buildError("cannot wire \"" + button.gameObject().name() + "\": " + error);
        return;
    }
    button.addListener(OpCall{&target, info->name, std::move(arg)});
}

}  // namespace kit
