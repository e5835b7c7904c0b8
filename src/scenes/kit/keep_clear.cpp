#include "scenes/kit/keep_clear.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/ui/overlay.h"
#include "platform/ui/ui_module.h"

namespace scenes {

using namespace platform;

GameObject& KeepClearOfOverlay::target() {
    GameObject* e = element.get();
    return e ? *e : gameObject();
}

void KeepClearOfOverlay::onStart() {
    if (auto* rect = target().getComponent<RectTransform>()) ownOffset_ = rect->offset;
}

float KeepClearOfOverlay::clearance(const UiRect& own, float scale) {
    auto* overlay = engine().service<OverlayModule>();
    if (!overlay) return 0.0f;
    const float screenHeight = float(Screen::height());
    float need = 0.0f;
    for (const UiRect& strip : overlay->partialRegions()) {
        // Only a strip in the upper half is cleared by moving down.
        if (strip.size().y > kStripShare * screenHeight || strip.max.y > 0.5f * screenHeight) continue;
        const bool covers = strip.min.x < own.max.x && strip.max.x > own.min.x && strip.min.y < own.max.y &&
                            strip.max.y > own.min.y;
        if (covers) need = std::max(need, (strip.max.y - own.min.y) / scale + margin);
    }
    return need;
}

void KeepClearOfOverlay::onLateTick() {
    auto* ui = engine().service<UiModule>();
    GameObject& e = target();
    auto* rect = e.getComponent<RectTransform>();
    if (!ui || !rect) return;
    const LaidOutElement* laid = nullptr;
    if (e.activeInHierarchy())
        for (const LaidOutElement& l : ui->layout(engine()))
            if (l.object.get() == &e) laid = &l;
    if (hide) {
        if (laid) hiddenRect_ = laid->pixels, hiddenScale_ = laid->scale;
        if (hiddenScale_ <= 0.0f) return;
        const bool covered = clearance(hiddenRect_, hiddenScale_) > 0.0f;
        if (e.activeSelf() == covered) e.setActive(!covered);
        return;
    }
    if (!laid || laid->scale <= 0.0f) return;
    // Where the element stands on its own, without the shift it has now.
    UiRect own = laid->pixels;
    own.min.y -= shift_ * laid->scale;
    own.max.y -= shift_ * laid->scale;
    const float need = clearance(own, laid->scale);
    if (need == shift_) return;
    shift_ = need;
    rect->offset = ownOffset_ + glm::vec2(0.0f, shift_);
}

}  // namespace scenes
