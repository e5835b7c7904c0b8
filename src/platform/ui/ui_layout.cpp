#include "ui_layout.h"

#include <algorithm>
#include <functional>

namespace platform {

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
        UiRect full{{0, 0}, glm::vec2(screen) / scale};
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

}  // namespace platform
