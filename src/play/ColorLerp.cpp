/*
 * Eases a renderer's colour towards a list entry, one step per frame. onStart finds the renderer;
 * onTick applies the same step to the colour and to a progress value, and that value alone decides
 * when the target moves on.
 */
#include "play/ColorLerp.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "play/prop_lookup.h"

using namespace platform;

namespace {

constexpr float kNextColourAt = 0.9f;

float lerp(float a, float b, float t) { return a + (b - a) * t; }

glm::vec4 lerp(const glm::vec4& a, const glm::vec4& b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

}  // namespace

void ColorLerp::onStart() {
    meshRenderer = gameObject().getComponent<MeshRenderer>();
    if (!meshRenderer) play::reportDataError("ColorLerp", gameObject(), "no mesh renderer");
    if (color.empty()) play::reportDataError("ColorLerp", gameObject(), "no colours to cycle through");
}

void ColorLerp::onTick() {
    MeshRenderer* renderer = meshRenderer.get();
    if (!renderer || color.empty()) return;
    if (colorIndex < 0 || size_t(colorIndex) >= color.size()) {
        play::reportDataError("ColorLerp", gameObject(), "colour index outside the colour list; starting from 0");
        colorIndex = 0;
    }
    // Clamped so a long frame lands on the target instead of overshooting: rate 1 over 0.02 s
    // closes 2% of the gap.
    const float f = std::clamp(lerpTime * float(Time::deltaTime()), 0.0f, 1.0f);
    renderer->colour = lerp(renderer->colour, color[size_t(colorIndex)], f);
    time = lerp(time, 1.0f, f);
    // With a steady step of 0.1 the progress first passes 0.9 on the 22nd tick.
    if (time > kNextColourAt) {
        colorIndex = colorIndex + 1 == int(color.size()) ? 0 : colorIndex + 1;
        time = 0.0f;
    }
}
