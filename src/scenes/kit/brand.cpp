/*
 * Composes the title art from gradient boxes and text. box() makes the plain pieces, and
 * backdrop() and titleLogo() place them by anchor and offset, with y growing downwards.
 */
#include "scenes/kit/brand.h"

namespace kit {

using namespace platform;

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

// With the default 250 the road's offset is 180 - 250 = -70, so the 180 high strip spans 70 to 250
// above the bottom edge.
void backdrop(GameObject& root, float roadFromBottom) {
    auto& bg = root.addComponent<ImageView>();
    bg.colour = {0.16f, 0.24f, 0.44f, 1};
    bg.colourBottom = vec4{0.05f, 0.08f, 0.18f, 1};
    // Wider than the widest screen, so that it runs off both edges at 21:9.
    GameObject& road =
        box(root, "Road", {{0.5f, 1}, {4000, 180}, {0, 180 - roadFromBottom}}, {0.2f, 0.22f, 0.28f, 1}, {0.14f, 0.15f, 0.2f, 1}, 0);
    // Dash centres run from -2040 to 2040 in steps of 170, enough to cover the road's full 4000.
    for (int i = -12; i <= 12; ++i)
        box(road, "Dash", {{0.5f, 0.5f}, {90, 14}, {float(i) * 170.0f, 0}}, {1, 0.85f, 0.3f, 0.9f}, {1, 0.85f, 0.3f, 0.9f}, 7);
}

// Around `offset` the sign spans -185 to -5 and the title's box 15 to 175, which leaves 20 between
// them.
void titleLogo(GameObject& parent, vec2 offset) {
    GameObject& sign = box(parent, "Sign", {{0.5f, 0.5f}, {180, 180}, offset + vec2(0, -95)}, colour::info, colour::infoDark, 34);
    auto* s = sign.getComponent<ImageView>();
    s->borderWidth = 9;
    s->borderColour = colour::paper;
    s->shadowColour = colour::shadow;
    s->shadowOffset = {0, 10};
    s->shadowBlur = 20;
    label(sign, "P", "P", {{0.5f, 0.5f}, {180, 180}, {0, -4}}, 136);
    auto& title = label(parent, "Title", "CAR PARK", {{0.5f, 0.5f}, {1200, 160}, offset + vec2(0, 95)}, 140);
    title.outlineWidth = 7;
    title.outlineColour = {0.05f, 0.08f, 0.2f, 1};
}

}  // namespace kit
