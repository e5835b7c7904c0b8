// The two screens that are not panels of the run: the sponsored card beside the result panels
// and the full-screen loading panel shown while a scene change is pending.

#include "scenes/buspark/panels.h"

namespace scenes::buspark {

using namespace platform;
using glm::vec4;

namespace {

GameObject& box(GameObject& parent, const std::string& name, const At& at, vec4 top, vec4 bottom, float radius) {
    GameObject& o = parent.createChild(name);
    o.addComponent<RectTransform>().place(at.anchor, at.size, at.offset);
    auto& img = o.addComponent<ImageView>();
    img.colour = top;
    img.colourBottom = bottom;
    img.cornerRadius = radius;
    img.raycastTarget = false;
    return o;
}

}  // namespace

void buildNativeAdCard(GameObject& canvas) {
    GameObject& card = kit::panel(canvas, "NativeAd", {{0.5f, 0.5f}, kNativeCardSize, kNativeCardOffset});
    auto* bg = card.getComponent<ImageView>();
    bg->colour = {0.97f, 0.97f, 0.99f, 0.98f};
    bg->colourBottom = vec4{0.88f, 0.9f, 0.95f, 0.98f};
    bg->cornerRadius = 30;
    const float w = kNativeCardSize.x;

    GameObject& tag = box(card, "AdTag", {{0, 0}, {64, 38}, {24, 24}}, kit::colour::accent, kit::colour::accentDark, 10);
    kit::label(tag, "Text", "AD", {{0.5f, 0.5f}, {64, 38}, {0, -1}}, 24);
    kit::label(card, "Sponsored", "Sponsored", {{0, 0}, {200, 38}, {98, 24}}, kit::size::small - 4, {0.4f, 0.43f, 0.52f, 1},
               false)
        .align = HAlign::Left;

    // The media: a sunset-coloured picture area with a badge, until a real ad fills the card.
    GameObject& media = box(card, "Media", {{0.5f, 0}, {w - 48, 240}, {0, 78}}, {1.0f, 0.62f, 0.32f, 1},
                            {0.86f, 0.3f, 0.46f, 1}, 20);
    kit::badge(media, "Icon", kit::Icon::Star, kit::colour::accent, {{0.5f, 0.5f}, {120, 120}, {0, 0}});

    auto& headline = kit::label(card, "Headline", "Puzzle Garden", {{0, 0}, {w - 48, 50}, {24, 336}}, kit::size::body,
                                kit::colour::ink);
    headline.align = HAlign::Left;
    headline.shadowColour = vec4(0.0f);
    auto& body = kit::label(card, "Body", "Relax with a new puzzle every day. Free to play.", {{0, 0}, {w - 48, 84}, {24, 388}},
                            kit::size::small - 4, {0.35f, 0.38f, 0.47f, 1}, false);
    body.align = HAlign::Left;
    body.valign = VAlign::Top;
    body.wrap = true;
    body.shadowColour = vec4(0.0f);
    kit::button(card, "CallToAction", "INSTALL", kit::Style::Primary, {{0.5f, 1}, {w - 48, 96}, {0, -26}});
}

void buildLoadingPanel(GameObject& canvas, GameManager& gm) {
    GameObject& root = kit::layer(canvas, "loadingpanel");
    auto& bg = root.addComponent<ImageView>();
    bg.colour = {0.16f, 0.24f, 0.44f, 1};
    bg.colourBottom = vec4{0.05f, 0.08f, 0.18f, 1};

    // A road with its centre dashes across the lower third, under the title.
    GameObject& road = box(root, "Road", {{0.5f, 1}, {4000, 180}, {0, -70}}, {0.2f, 0.22f, 0.28f, 1},
                           {0.14f, 0.15f, 0.2f, 1}, 0);
    for (int i = -12; i <= 12; ++i)
        box(road, "Dash", {{0.5f, 0.5f}, {90, 14}, {float(i) * 170.0f, 0}}, {1, 0.85f, 0.3f, 0.9f}, {1, 0.85f, 0.3f, 0.9f},
            7);

    GameObject& sign = box(root, "Sign", {{0.5f, 0.5f}, {180, 180}, {0, -250}}, kit::colour::info, kit::colour::infoDark, 34);
    auto* s = sign.getComponent<ImageView>();
    s->borderWidth = 9;
    s->borderColour = kit::colour::paper;
    s->shadowColour = kit::colour::shadow;
    s->shadowOffset = {0, 10};
    s->shadowBlur = 20;
    kit::label(sign, "P", "P", {{0.5f, 0.5f}, {180, 180}, {0, -4}}, 136);
    auto& title = kit::label(root, "Title", "CAR PARK", {{0.5f, 0.5f}, {1200, 160}, {0, -60}}, 140);
    title.outlineWidth = 7;
    title.outlineColour = {0.05f, 0.08f, 0.2f, 1};

    spinner(root, "Spinner", {{0.5f, 0.5f}, {96, 96}, {-130, 110}}, kit::colour::accent);
    auto& text = kit::label(root, "Text", "LOADING...", {{0.5f, 0.5f}, {300, 80}, {70, 110}}, kit::size::heading);
    text.align = HAlign::Left;
    kit::label(root, "Tip", "Tip: every bump counts - ease off the gas near the bay.", {{0.5f, 0.5f}, {1200, 60}, {0, 200}},
               kit::size::small, {1, 1, 1, 0.7f}, false);
    root.setActive(false);
    gm.loadingpanel = &root;
}

}  // namespace scenes::buspark
