/*
 * Builds a ring of fading dots and a full-screen loading panel around it, and animates the ring.
 * spinner() hands the dots to SpinnerTurn in ring order, and from then on a tick rewrites only
 * their opacity, using a dot's index as its place in the ring. loadingScreen() returns its panel
 * switched off, so the caller must activate it to show it.
 */
#include "scenes/kit/loading_screen.h"

#include <cmath>

#include "platform/core/engine.h"
#include "scenes/kit/brand.h"
#include "scenes/kit/panel_parts.h"

namespace kit {

using namespace platform;

void SpinnerTurn::onTick() {
    constexpr double kStepSeconds = 0.08;
    elapsed_ += platform::Time::unscaledDeltaTime();
    // The lead moves on one dot every 0.08 s, so a ring of ten turns in 0.8 s.
    const int lead = int(elapsed_ / kStepSeconds) % int(dots.size());
    const int n = int(dots.size());
    for (int i = 0; i < n; ++i)
        if (ImageView* img = dots[size_t(i)].get()) {
            // Adding n keeps the remainder from going negative: lead 2, i 9 and n 10 give 3, and
            // that dot gets about 0.72 of the tint's opacity.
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
        // Taking off a quarter turn puts dot 0 at the top, as y grows downwards here.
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

GameObject& loadingScreen(GameObject& canvas, const std::string& name, const std::string& tip) {
    GameObject& root = layer(canvas, name);
    backdrop(root);
    titleLogo(root, {0, -155});
    spinner(root, "Spinner", {{0.5f, 0.5f}, {96, 96}, {-130, 110}}, colour::accent);
    // The left-aligned text starts at 70 - 150 = -80, just past the spinner's right edge at -130 +
    // 48 = -82.
    auto& text = label(root, "Text", "LOADING...", {{0.5f, 0.5f}, {300, 80}, {70, 110}}, size::heading);
    text.align = HAlign::Left;
    // The tip sits on a dark band of its own so it reads over the backdrop's lighter top.
    GameObject& band = box(root, "TipBand", {{0.5f, 0.5f}, {1360, 84}, {0, 206}}, {0, 0, 0, 0.35f},
                           {0, 0, 0, 0.35f}, 42);
    band.getComponent<platform::ImageView>()->raycastTarget = false;
    label(band, "Tip", tip, {{0.5f, 0.5f}, {1320, 84}, {0, -2}}, size::body, {1, 1, 1, 0.95f});
    root.setActive(false);
    return root;
}

}  // namespace kit
