#include "scenes/kit/keep_clear.h"

#include <algorithm>
#include <vector>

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

namespace {

bool overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

float KeepClearOfOverlay::clearance(const UiRect& own, float scale) {
    std::vector<UiRect> over;
    if (auto* overlay = engine().service<OverlayModule>()) {
        const float screenHeight = float(Screen::height());
        for (const UiRect& strip : overlay->partialRegions())
            // Only a strip in the upper half is cleared by moving down.
            if (strip.size().y <= kStripShare * screenHeight && strip.max.y <= 0.5f * screenHeight)
                over.push_back(strip);
    }
    GameObject* above = below.get();
    if (auto* ui = engine().service<UiModule>(); ui && above && above->activeInHierarchy())
        if (auto r = ui->screenRect(engine(), *above)) over.push_back(*r);
    float need = 0.0f;
    for (const UiRect& r : over)
        if (overlap(r, own)) need = std::max(need, (r.max.y - own.min.y) / scale + margin);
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
