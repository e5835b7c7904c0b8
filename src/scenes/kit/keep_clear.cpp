/*
 * Moves a HUD element down, or switches it off, while an overlay strip covers it. Each late tick
 * readStrips compares the strips and screen with those remembered, and a change restarts a short
 * countdown during which place runs. place lays the element out, asks clearance how far it must
 * go, and then applies the shift or the on/off state.
 */
#include "scenes/kit/keep_clear.h"

#include <algorithm>
#include <iterator>

#include "platform/input/input.h"
#include "platform/ui/overlay.h"
#include "platform/ui/ui_layout.h"

namespace scenes {

using namespace platform;

namespace {

// Strict comparisons: rectangles that only share an edge do not overlap.
bool overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool same(const UiRect& a, const UiRect& b) { return a.min == b.min && a.max == b.max; }

}  // namespace

GameObject& KeepClearOfOverlay::target() {
    GameObject* e = element.get();
    return e ? *e : gameObject();
}

void KeepClearOfOverlay::onStart() {
    if (auto* rect = target().getComponent<RectTransform>()) ownOffset_ = rect->offset;
}

bool KeepClearOfOverlay::readStrips() {
    const glm::ivec2 screen{Screen::width(), Screen::height()};
    static const std::vector<UiRect> kNone;
    const auto* overlay = engine().service<OverlayModule>();
    const std::vector<UiRect>& shown = overlay ? overlay->partialRegions() : kNone;
    const float height = float(screen.y);
    // Only a strip in the upper half is cleared by moving down.
    auto isStrip = [&](const UiRect& r) { return r.size().y <= kStripShare * height && r.max.y <= 0.5f * height; };
    bool changed = screen != screen_;
    size_t n = 0;
    for (const UiRect& r : shown) {
        if (!isStrip(r)) continue;
        // The length test comes first, so the index stays within the remembered strips.
        changed = changed || n >= strips_.size() || !same(strips_[n], r);
        ++n;
    }
    changed = changed || n != strips_.size();
    if (changed) {
        strips_.clear();
        std::copy_if(shown.begin(), shown.end(), std::back_inserter(strips_), isStrip);
        screen_ = screen;
    }
    return changed;
}

float KeepClearOfOverlay::clearance(const UiRect& own, float scale) const {
    float need = 0.0f;
    auto clear = [&](const UiRect& r) {
        // The largest need wins. A strip ending at 120 pixels over an element starting at 40, at
        // scale 2, needs 80 / 2 + 10 = 50 units.
        if (overlap(r, own)) need = std::max(need, (r.max.y - own.min.y) / scale + margin);
    };
    for (const UiRect& r : strips_) clear(r);
    if (GameObject* above = below.get())
        if (auto laid = layOutOne(*above, screen_)) clear(laid->pixels);
    return need;
}

void KeepClearOfOverlay::onLateTick() {
    if (readStrips()) settle_ = kSettleFrames;
    if (settle_ == 0) return;
    --settle_;
    place();
}

void KeepClearOfOverlay::place() {
    GameObject& e = target();
    auto* rect = e.getComponent<RectTransform>();
    if (!rect) return;
    const std::optional<LaidOutElement> laid = layOutOne(e, screen_);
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
    // Measuring from the unshifted place keeps the shift from feeding on itself: a cleared element
    // would otherwise read as uncovered and move back.
    own.min.y -= shift_ * laid->scale;
    own.max.y -= shift_ * laid->scale;
    const float need = clearance(own, laid->scale);
    if (need == shift_) return;
    shift_ = need;
    rect->offset = ownOffset_ + glm::vec2(0.0f, shift_);
}

}  // namespace scenes
