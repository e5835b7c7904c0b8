#pragma once
// Finding the footprints near one another without comparing every pair: a uniform grid over
// their bounding boxes. A level's checks ask it for the candidates of each overlap test, so a
// file with thousands of elements costs about as much per element as one with fifty.

#include <algorithm>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "content/levels/level_footprints.h"

namespace scenes {

class FootprintGrid {
  public:
    /// An axis-aligned bounding box on the ground, metres.
    struct Box {
        glm::vec2 lo, hi;
        bool meets(const Box& o) const {
            return lo.x <= o.hi.x && o.lo.x <= hi.x && lo.y <= o.hi.y && o.lo.y <= hi.y;
        }
    };
    /// The bounding box of `f`, widened by `margin` metres.
    static Box bounds(const Footprint& f, float margin = 0.0f);

    /// Indexes the bounding boxes of `items`; the grid keeps no reference to them.
    explicit FootprintGrid(const std::vector<Footprint>& items);

    /// The bounding box of item `i`.
    const Box& box(size_t i) const { return boxes_[i]; }

    /// Calls visit(i, j) once for each pair i < j of items whose bounding boxes meet, in no fixed
    /// order; visit returns false to stop. Returns false when visit stopped it.
    template <class Visit>
    bool pairs(Visit&& visit) const {
        auto both = [&](uint32_t a, uint32_t b) {
            return !boxes_[a].meets(boxes_[b]) || visit(size_t(std::min(a, b)), size_t(std::max(a, b)));
        };
        if (start_.empty()) {
            for (uint32_t i = 0; i < boxes_.size(); ++i)
                for (uint32_t j = i + 1; j < boxes_.size(); ++j)
                    if (!both(i, j)) return false;
            return true;
        }
        // A pair sharing several cells is taken in the first of them only.
        for (int y = 0; y < cells_.y; ++y)
            for (int x = 0; x < cells_.x; ++x) {
                const size_t c = size_t(y) * size_t(cells_.x) + size_t(x);
                for (uint32_t a = start_[c]; a < start_[c + 1]; ++a)
                    for (uint32_t b = a + 1; b < start_[c + 1]; ++b) {
                        const uint32_t i = entries_[a], j = entries_[b];
                        const glm::ivec2 first = glm::max(spans_[i].lo, spans_[j].lo);
                        if (first == glm::ivec2(x, y) && !both(i, j)) return false;
                    }
            }
        for (size_t a = 0; a < large_.size(); ++a)
            for (uint32_t j = 0; j < boxes_.size(); ++j)
                if (j != large_[a] && (!isLarge(j) || j > large_[a]) && !both(large_[a], j)) return false;
        return true;
    }

    /// Calls visit(j) once for each index j of the items whose bounding box meets `area`, in no
    /// fixed order; visit returns false to stop the search, and must not search this grid itself.
    /// Returns false when visit stopped it.
    template <class Visit>
    bool near(const Box& area, Visit&& visit) const {
        for (uint32_t j : candidates(area))
            if (!visit(size_t(j))) return false;
        return true;
    }
    /// The same for the bounding box of `f` widened by `margin` metres (>= 0).
    template <class Visit>
    bool near(const Footprint& f, float margin, Visit&& visit) const {
        return near(bounds(f, margin), visit);
    }

    /// Side of one grid cell, metres.
    static constexpr float kCell = 8.0f;
    /// Up to this many items a search just looks at each of them.
    static constexpr size_t kScanAll = 32;

  private:
    struct Span {
        glm::ivec2 lo, hi;  // first and last cell, inclusive
        int cells() const { return (hi.x - lo.x + 1) * (hi.y - lo.y + 1); }
    };
    const std::vector<uint32_t>& candidates(const Box& area) const;
    Span spanOf(const Box& b) const;
    bool isLarge(uint32_t i) const;

    std::vector<Box> boxes_;
    std::vector<Span> spans_;
    glm::vec2 origin_{0.0f};
    glm::ivec2 cells_{0};
    std::vector<uint32_t> start_;  // items of cell c: entries_[start_[c] .. start_[c + 1])
    std::vector<uint32_t> entries_;
    std::vector<uint32_t> large_;         // items spanning too many cells to list in each, always candidates
    mutable std::vector<uint32_t> seen_;  // query stamp per item, so each is visited once
    mutable uint32_t stamp_ = 0;
    mutable std::vector<uint32_t> found_;
};

}  // namespace scenes
