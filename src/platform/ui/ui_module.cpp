/*
 * Carries the UI through a frame: sampleInput opens it and resolves touches against the layout,
 * render lays out the final state and hands it to the drawer, and endFrame closes it. Hit tests,
 * rectangles and touches all go through layout(), which returns the cached laid_ or rebuilds it.
 * Two flags steer that: fresh_ lets the cache be reused within the frame, and drawn_ lets it
 * survive into the next.
 */
#include "ui_module.h"

#include "platform/ui/ui_drawer.h"

namespace platform {

UiModule::~UiModule() = default;

void UiModule::setDrawer(UiDrawer* drawer) {
    drawer_ = drawer;
    // With no drawer, render returns before laying out, so a leftover drawn_ would make
    // sampleInput keep reusing the old layout.
    if (!drawer) fresh_ = drawn_ = false;
}

void UiModule::relayout(Engine& engine, bool forDrawing) {
    laidOutFor_ = input_.state().screen;
    laid_ = layOut(engine, laidOutFor_);
    fresh_ = true;
    drawn_ = forDrawing;
}

const std::vector<LaidOutElement>& UiModule::layout(Engine& engine) {
    // Between frames (the driver, tests) anything may change between two questions.
    if (!inFrame_ || !fresh_ || laidOutFor_ != input_.state().screen) relayout(engine, false);
    return laid_;
}

std::vector<GameObject*> UiModule::elementsAt(Engine& engine, glm::vec2 pixel) {
    std::vector<GameObject*> hits;
    const auto& laid = layout(engine);
    // Later elements are drawn over earlier ones, so walking backwards finds the top-most first.
    for (auto it = laid.rbegin(); it != laid.rend(); ++it) {
        GameObject* o = it->object.get();
        if (!o || !it->pixels.contains(pixel)) continue;
        bool target = false;
        for (size_t i = 0; i < o->componentCount(); ++i) {
            auto* c = o->component(i);
            if (auto* g = dynamic_cast<Graphic*>(c); g && g->raycastTarget) target = true;
            if (dynamic_cast<Button*>(c) || dynamic_cast<Slider*>(c)) target = true;
        }
        if (target) hits.push_back(o);
    }
    return hits;
}

std::optional<UiRect> UiModule::screenRect(Engine& engine, GameObject& object) {
    for (auto& e : layout(engine))
        if (e.object.get() == &object) return e.pixels;
    return std::nullopt;
}

Component* UiModule::controlAt(Engine& engine, glm::vec2 pixel) {
    auto hits = elementsAt(engine, pixel);
    if (hits.empty()) return nullptr;
    // The top-most target takes the touch; a control on it or on an ancestor handles it.
    for (GameObject* o = hits.front(); o; o = o->parent()) {
        // interactable is not checked here, so a disabled control still takes the touch instead of
        // passing it to an ancestor.
        if (auto* b = o->getComponent<Button>()) return b;
        if (auto* s = o->getComponent<Slider>()) return s;
    }
    return nullptr;
}

void UiModule::drag(Engine& engine, Slider& slider, glm::vec2 pixel) {
    if (!slider.interactable) return;
    auto r = screenRect(engine, slider.gameObject());
    if (!r || r->size().x <= 0) return;
    // With the rectangle starting at x 100 and 200 wide, a touch at x 150 gives (150 - 100) / 200
    // = 0.25.
    float v = slider.valueAt((pixel.x - r->min.x) / r->size().x);
    if (v == slider.value()) return;
    // The callback runs later, when the slider may already be gone, so it captures a handle and
    // not the reference.
    Handle<Slider> h = &slider;
    engine.postControlCallback([h, v] {
        if (Slider* s = h.get()) s->setValue(v);
    });
}

void UiModule::sampleInput(Engine& engine) {
    immediate_.clear();
    inFrame_ = true;
    if (!drawn_) fresh_ = false;  // what changed since has not been laid out
    const InputState& in = input_.state();
    const OverlayModule* overlay = engine.service<OverlayModule>();
    for (const TouchPoint& t : in.touches) {
        const glm::vec2 pixel = t.position;
        if (t.phase == TouchPhase::Began) {
            // A touch that an overlay (an ad, a consent form) claims never reaches the game's UI.
            if (overlay && overlay->claims(pixel)) continue;
            Component* c = controlAt(engine, pixel);
            if (!c) continue;
            presses_[t.id] = {c};
            if (auto* b = dynamic_cast<Button*>(c)) b->pressed_ = b->interactable;
            if (auto* s = dynamic_cast<Slider*>(c)) drag(engine, *s, pixel);
            continue;
        }
        auto it = presses_.find(t.id);
        if (it == presses_.end()) continue;
        Component* c = it->second.control.get();
        // Also runs for the ending touch, so the release position still counts.
        if (auto* s = c ? dynamic_cast<Slider*>(c) : nullptr) drag(engine, *s, pixel);
        if (t.phase != TouchPhase::Ended) continue;
        if (auto* b = c ? dynamic_cast<Button*>(c) : nullptr) {
            b->pressed_ = false;
            // Clicks only if the release still resolves to the button first pressed; sliding off
            // before lifting cancels it.
            if (b->interactable && b->gameObject().activeInHierarchy() && controlAt(engine, pixel) == b) b->click();
        }
        presses_.erase(it);
    }
}

bool UiModule::repeatButton(const UiRect& pixels, std::shared_ptr<const Image> picture) {
    bool held = false;
    // A touch counts wherever it began, so a finger that slides onto the picture holds it too.
    for (const TouchPoint& t : input_.state().touches)
        if (t.phase != TouchPhase::Ended && pixels.contains(t.position)) held = true;
    immediate_.push_back({pixels, std::move(picture), held});
    return held;
}

void UiModule::render(Engine& engine) {
    if (!drawer_) return;
    // The frame's last changes are in: lay out what is drawn (and what the next touches hit).
    relayout(engine, true);
    drawer_->draw(laid_, immediate_, input_.state().screen);
}

void UiModule::endFrame(Engine&) { inFrame_ = false; }

}  // namespace platform
