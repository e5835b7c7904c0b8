/*
 * Does the arithmetic and notification behind the UI components. Rectangles are computed in canvas
 * units, and the layout code multiplies them by the canvas's scale afterwards. Button listeners
 * are queued on the engine, while slider listeners run at once inside setValue.
 */
#include "ui_elements.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace platform {

RectTransform& RectTransform::place(glm::vec2 anchor, glm::vec2 sizeUnits, glm::vec2 offsetUnits) {
    anchorMin = anchorMax = pivot = anchor;
    size = sizeUnits;
    offset = offsetUnits;
    return *this;
}

RectTransform& RectTransform::stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    size = {-2 * inset, -2 * inset};
    offset = {0, 0};
    return *this;
}

UiRect RectTransform::layout(const UiRect& parent) const {
    glm::vec2 span = parent.size();
    glm::vec2 aMin = parent.min + anchorMin * span;
    glm::vec2 aMax = parent.min + anchorMax * span;
    glm::vec2 sz = (aMax - aMin) + size;
    // With anchor and pivot (1, 0), size 100 x 50 and offset (-10, 10) in a 400 x 300 parent at
    // the origin, the pivot is at (390, 10) and the rectangle runs from (290, 10) to (390, 60).
    glm::vec2 pivotAt = aMin + (aMax - aMin) * pivot + offset;
    UiRect r;
    r.min = pivotAt - sz * pivot;
    r.max = r.min + sz;
    return r;
}

float Canvas::scaleFor(glm::ivec2 screen) const {
    if (screen.x <= 0 || screen.y <= 0) return 1.0f;
    float w = std::log2(float(screen.x) / referenceSize.x);
    float h = std::log2(float(screen.y) / referenceSize.y);
    // For 3840 x 1080 against 1920 x 1080, w is 1 and h is 0; matching halfway gives 2^0.5, about
    // 1.41.
    return std::exp2(w + (h - w) * matchHeight);
}

void PictureView::setPicture(std::shared_ptr<const Image> picture) {
    picture_ = picture && picture->valid() ? std::move(picture) : nullptr;
    ++version_;
}

void Button::click() {
    for (auto& fn : listeners_) gameObject().engine().postControlCallback(fn);
}

float Slider::clamp(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // Needed before std::clamp, which lets NaN through.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::valueAt(float t) const { return clamp(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::setValue(float v) {
    float next = clamp(v);
    if (next == value_) return;
    // Stored before the listeners run, so one that sets the same value again returns early.
    value_ = next;
    for (auto& fn : listeners_) fn(value_);
}

}  // namespace platform
