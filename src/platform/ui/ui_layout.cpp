#include "ui_layout.h"

#include <algorithm>
#include <functional>

namespace platform {
namespace {

/// A canvas's whole rectangle in its units, at `scale` pixels a unit.
UiRect canvasUnits(glm::ivec2 screen, float scale) { return {{0, 0}, glm::vec2(screen) / scale}; }

}  // namespace

std::vector<LaidOutElement> layOut(Engine& engine, glm::ivec2 screen) {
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
    // Canvases are searched from the roots down, each object once: a canvas nested in another's
    // tree is laid out by that tree, and nothing under an inactive or marked object shows, so
    // neither is searched further. The scenes hold thousands of 3D objects and few canvases.
    std::function<void(GameObject&)> find = [&](GameObject& o) {
        if (!o.activeInHierarchy() || o.destroyMarked()) return;
        auto* canvas = o.getComponent<Canvas>();
        if (!canvas) {
            for (size_t i = 0; i < o.childCount(); ++i) find(*o.child(i));
            return;
        }
        float scale = canvas->scaleFor(screen);
        const UiRect full = canvasUnits(screen, scale);
        CanvasTree tree{canvas->sortOrder, {}};
        tree.elements.push_back({&o, {{0, 0}, glm::vec2(screen)}, scale});
        for (size_t i = 0; i < o.childCount(); ++i) walk(*o.child(i), full, scale, tree.elements);
        trees.push_back(std::move(tree));
    };
    for (GameObject* root : engine.roots()) find(*root);
    std::stable_sort(trees.begin(), trees.end(), [](const CanvasTree& a, const CanvasTree& b) { return a.order < b.order; });
    std::vector<LaidOutElement> all;
    for (auto& t : trees) std::move(t.elements.begin(), t.elements.end(), std::back_inserter(all));
    return all;
}

std::optional<LaidOutElement> layOutOne(GameObject& object, glm::ivec2 screen) {
    if (!object.activeInHierarchy() || object.destroyMarked()) return std::nullopt;
    // From the object up to its root; the outermost canvas on the way lays it out.
    std::vector<GameObject*> chain;
    for (GameObject* o = &object; o; o = o->parent()) chain.push_back(o);
    auto canvasAt = chain.end();
    for (auto it = chain.begin(); it != chain.end(); ++it)
        if ((*it)->getComponent<Canvas>()) canvasAt = it;
    if (canvasAt == chain.end()) return std::nullopt;
    const float scale = (*canvasAt)->getComponent<Canvas>()->scaleFor(screen);
    if (canvasAt == chain.begin()) return LaidOutElement{&object, {{0, 0}, glm::vec2(screen)}, scale};
    UiRect units = canvasUnits(screen, scale);
    for (auto it = std::make_reverse_iterator(canvasAt); it != chain.rend(); ++it)
        if (auto* rt = (*it)->getComponent<RectTransform>()) units = rt->layout(units);
    return LaidOutElement{&object, {units.min * scale, units.max * scale}, scale};
}

}  // namespace platform
