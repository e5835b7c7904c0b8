/*
 * Shares one list of elements, ordered bottom to top, between drawing and touch handling. Drawing
 * walks it forwards and claiming walks it backwards, so the element seen on top is the one that
 * takes the touch. A touch is bound by its id to the element it begins on, and later phases go
 * there wherever the finger moves.
 */
#include "overlay.h"

#include <algorithm>

#include "platform/render/renderer_2d.h"

namespace platform {

void OverlayModule::add(OverlayElement& element) {
    if (std::find(elements_.begin(), elements_.end(), &element) == elements_.end()) elements_.push_back(&element);
}

void OverlayModule::remove(OverlayElement& element) {
    std::erase(elements_, &element);
    // Touches still held by the element go too, or the next sampleInput would call through a
    // pointer whose owner may have destroyed it.
    std::erase_if(held_, [&](const auto& h) { return h.second == &element; });
}

OverlayElement* OverlayModule::claimant(glm::vec2 pixel) const {
    const glm::ivec2 screen = input_.state().screen;
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
        if ((*it)->shown() && (*it)->hitRegion(screen).contains(pixel)) return *it;
    return nullptr;
}

void OverlayModule::sampleInput(Engine&) {
    const glm::ivec2 screen = input_.state().screen;
    partial_.clear();
    for (OverlayElement* e : elements_) {
        if (!e->shown()) continue;
        const UiRect r = e->hitRegion(screen);
        // On a 1080 x 1920 screen a region 1080 wide and 150 high is partial, since 150 < 1920;
        // one reaching all four edges is not.
        const bool whole = r.min.x <= 0 && r.min.y <= 0 && r.max.x >= float(screen.x) && r.max.y >= float(screen.y);
        if (!whole && r.size().x > 0 && r.size().y > 0) partial_.push_back(r);
    }
    const InputState& in = input_.state();
    for (const TouchPoint& t : in.touches) {
        auto held = std::find_if(held_.begin(), held_.end(), [&](const auto& h) { return h.first == t.id; });
        if (t.phase == TouchPhase::Began) {
            OverlayElement* e = claimant(t.position);
            if (!e) continue;
            if (held == held_.end()) held = held_.insert(held_.end(), {t.id, e});
            else held->second = e;
        }
        // No entry means the touch began outside the shown regions, so sliding onto an element
        // later does not hand it over.
        if (held == held_.end()) continue;
        held->second->touch(t);
        if (t.phase == TouchPhase::Ended) held_.erase(held);
    }
}

void OverlayModule::render(Engine&) {
    if (!renderer_) return;
    bool any = std::any_of(elements_.begin(), elements_.end(), [](const OverlayElement* e) { return e->shown(); });
    if (!any) return;
    const glm::ivec2 screen = input_.state().screen;
    renderer_->begin(screen);
    for (OverlayElement* e : elements_)
        if (e->shown()) e->draw(*renderer_, screen);
    renderer_->end();
    auto overlap = [](const UiRect& a, const UiRect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    // A second pass, because drawn() is promised the finished pixels. Only later elements are
    // tested, as they paint over this one; regions that merely share an edge do not count.
    for (size_t i = 0; i < elements_.size(); ++i) {
        if (!elements_[i]->shown()) continue;
        const UiRect region = elements_[i]->hitRegion(screen);
        bool covered = false;
        for (size_t j = i + 1; j < elements_.size() && !covered; ++j)
            covered = elements_[j]->shown() && overlap(region, elements_[j]->hitRegion(screen));
        elements_[i]->drawn(screen, covered);
    }
}

}  // namespace platform
