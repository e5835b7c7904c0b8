#include "ui_module.h"

#include <algorithm>
#include <functional>

#include "platform/ui/ui_drawer.h"

namespace platform {

UiModule::~UiModule() = default;

std::vector<LaidOutElement> UiModule::layout(Engine& engine) const {
    const glm::ivec2 screen = input_.state().screen;
    struct CanvasTree {
        int order;
        std::vector<LaidOutElement> elements;
    };
    std::vector<CanvasTree> trees;
    std::function<void(GameObject&, const UiRect&, float, std::vector<LaidOutElement>&)> walk =
        [&](GameObject& o, const UiRect& parentUnits, float scale, std::vector<LaidOutElement>& out) {
            if (!o.activeInHierarchy() || o.destroyMarked()) return;
            UiRect units = parentUnits;
            if (auto* rt = o.getComponent<RectTransform>()) units = rt->layout(parentUnits);
            out.push_back({&o, {units.min * scale, units.max * scale}, scale});
            for (size_t i = 0; i < o.childCount(); ++i) walk(*o.child(i), units, scale, out);
        };
    engine.forEachObject([&](GameObject& o) {
        auto* canvas = o.getComponent<Canvas>();
        if (!canvas || !o.activeInHierarchy() || o.destroyMarked()) return;
        // A canvas nested in another canvas's tree is laid out by that tree.
        for (GameObject* p = o.parent(); p; p = p->parent())
            if (p->getComponent<Canvas>()) return;
        float scale = canvas->scaleFor(screen);
        UiRect full{{0, 0}, glm::vec2(screen) / scale};
        CanvasTree tree{canvas->sortOrder, {}};
        tree.elements.push_back({&o, {{0, 0}, glm::vec2(screen)}, scale});
        for (size_t i = 0; i < o.childCount(); ++i) walk(*o.child(i), full, scale, tree.elements);
        trees.push_back(std::move(tree));
    });
    std::stable_sort(trees.begin(), trees.end(), [](const CanvasTree& a, const CanvasTree& b) { return a.order < b.order; });
    std::vector<LaidOutElement> all;
    for (auto& t : trees) all.insert(all.end(), t.elements.begin(), t.elements.end());
    return all;
}

std::vector<GameObject*> UiModule::elementsAt(Engine& engine, glm::vec2 pixel) const {
    std::vector<GameObject*> hits;
    auto laid = layout(engine);
    for (auto it = laid.rbegin(); it != laid.rend(); ++it) {
        if (!it->pixels.contains(pixel)) continue;
        bool target = false;
        for (size_t i = 0; i < it->object->componentCount(); ++i) {
            auto* c = it->object->component(i);
            if (auto* g = dynamic_cast<Graphic*>(c); g && g->raycastTarget) target = true;
            if (dynamic_cast<Button*>(c) || dynamic_cast<Slider*>(c)) target = true;
        }
        if (target) hits.push_back(it->object);
    }
    return hits;
}

std::optional<UiRect> UiModule::screenRect(Engine& engine, GameObject& object) const {
    for (auto& e : layout(engine))
        if (e.object == &object) return e.pixels;
    return std::nullopt;
}

Component* UiModule::controlAt(Engine& engine, glm::vec2 pixel) const {
    auto hits = elementsAt(engine, pixel);
    if (hits.empty()) return nullptr;
    // The top-most target takes the touch; a control on it or on an ancestor handles it.
    for (GameObject* o = hits.front(); o; o = o->parent()) {
        if (auto* b = o->getComponent<Button>()) return b;
        if (auto* s = o->getComponent<Slider>()) return s;
    }
    return nullptr;
}

void UiModule::drag(Engine& engine, Slider& slider, glm::vec2 pixel) {
    if (!slider.interactable) return;
    auto r = screenRect(engine, slider.gameObject());
    if (!r || r->size().x <= 0) return;
    float v = slider.valueAt((pixel.x - r->min.x) / r->size().x);
    if (v == slider.value()) return;
    Handle<Slider> h = &slider;
    engine.postControlCallback([h, v] {
        if (Slider* s = h.get()) s->setValue(v);
    });
}

void UiModule::sampleInput(Engine& engine) {
    immediate_.clear();
    const InputState& in = input_.state();
    for (const TouchPoint& t : in.touches) {
        const glm::vec2 pixel = t.position;
        if (t.phase == TouchPhase::Began) {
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
        if (auto* s = c ? dynamic_cast<Slider*>(c) : nullptr) drag(engine, *s, pixel);
        if (t.phase != TouchPhase::Ended) continue;
        if (auto* b = c ? dynamic_cast<Button*>(c) : nullptr) {
            b->pressed_ = false;
            if (b->interactable && b->gameObject().activeInHierarchy() && controlAt(engine, pixel) == b) b->click();
        }
        presses_.erase(it);
    }
}

bool UiModule::repeatButton(const UiRect& pixels, std::shared_ptr<const Image> picture) {
    bool held = false;
    for (const TouchPoint& t : input_.state().touches)
        if (t.phase != TouchPhase::Ended && pixels.contains(t.position)) held = true;
    immediate_.push_back({pixels, std::move(picture), held});
    return held;
}

void UiModule::render(Engine& engine) {
    if (drawer_) drawer_->draw(layout(engine), immediate_, input_.state().screen);
}

}  // namespace platform
