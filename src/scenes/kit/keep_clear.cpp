#include "scenes/kit/keep_clear.h"

#include <algorithm>

#include "platform/ui/overlay.h"
#include "platform/ui/ui_module.h"

namespace scenes {

using namespace platform;

void KeepClearOfOverlay::onStart() {
    if (auto* rect = gameObject().getComponent<RectTransform>()) ownOffset_ = rect->offset;
}

void KeepClearOfOverlay::onLateTick() {
    auto* ui = engine().service<UiModule>();
    auto* overlay = engine().service<OverlayModule>();
    auto* rect = gameObject().getComponent<RectTransform>();
    if (!ui || !overlay || !rect) return;
    const LaidOutElement* laid = nullptr;
    for (const LaidOutElement& e : ui->layout(engine()))
        if (e.object.get() == &gameObject()) laid = &e;
    if (!laid || laid->scale <= 0.0f) return;
    // Where the element stands on its own, without the shift it has now.
    UiRect own = laid->pixels;
    own.min.y -= shift_ * laid->scale;
    own.max.y -= shift_ * laid->scale;
    const float screenHeight = float(Screen::height());
    float need = 0.0f;
    for (const UiRect& strip : overlay->partialRegions()) {
        // Only a strip in the upper half is cleared by moving down.
        if (strip.size().y > kStripShare * screenHeight || strip.max.y > 0.5f * screenHeight) continue;
        const bool covers = strip.min.x < own.max.x && strip.max.x > own.min.x && strip.min.y < own.max.y &&
                            strip.max.y > own.min.y;
        if (covers) need = std::max(need, (strip.max.y - own.min.y) / laid->scale + margin);
    }
    if (need == shift_) return;
    shift_ = need;
    rect->offset = ownOffset_ + glm::vec2(0.0f, shift_);
}

}  // namespace scenes
