#include "content/levels/footprint_grid.h"

#include <algorithm>
#include <cmath>

namespace scenes {

namespace {

// An item spanning more cells than this is kept apart from the cells: a few huge footprints
// would otherwise fill every cell with entries.
constexpr int kMaxCellsPerItem = 64;

}  // namespace

FootprintGrid::Box FootprintGrid::bounds(const Footprint& f, float margin) {
    const float r = glm::radians(f.yaw), c = std::abs(std::cos(r)), s = std::abs(std::sin(r));
    // The heading is (sin, cos) and the right (cos, -sin): the box's half extents on x and z.
    const glm::vec2 reach{f.half.x * c + f.half.y * s + margin, f.half.x * s + f.half.y * c + margin};
    return {f.centre - reach, f.centre + reach};
}

FootprintGrid::Span FootprintGrid::spanOf(const Box& b) const {
    auto cell = [&](glm::vec2 p) {
        const glm::vec2 c = (p - origin_) / kCell;
        return glm::ivec2(std::clamp(int(std::floor(c.x)), 0, cells_.x - 1),
                          std::clamp(int(std::floor(c.y)), 0, cells_.y - 1));
    };
    return {cell(b.lo), cell(b.hi)};
}

FootprintGrid::FootprintGrid(const std::vector<Footprint>& items) {
    boxes_.reserve(items.size());
    for (const Footprint& f : items) boxes_.push_back(bounds(f));
    if (items.size() <= kScanAll) return;
    Box all = boxes_.front();
    for (const Box& b : boxes_) {
        all.lo = glm::min(all.lo, b.lo);
        all.hi = glm::max(all.hi, b.hi);
    }
    origin_ = all.lo;
    cells_ = glm::max(glm::ivec2(glm::ceil((all.hi - all.lo) / kCell)), glm::ivec2(1));
    // Counted first, then filled: one array of entries for the whole grid.
    start_.assign(size_t(cells_.x) * size_t(cells_.y) + 1, 0);
    spans_.reserve(items.size());
    auto forCells = [&](const Span& s, auto&& fn) {
        for (int y = s.lo.y; y <= s.hi.y; ++y)
            for (int x = s.lo.x; x <= s.hi.x; ++x) fn(size_t(y) * size_t(cells_.x) + size_t(x));
    };
    for (uint32_t i = 0; i < boxes_.size(); ++i) {
        spans_.push_back(spanOf(boxes_[i]));
        if (isLarge(i))
            large_.push_back(i);
        else
            forCells(spans_[i], [&](size_t c) { ++start_[c + 1]; });
    }
    for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
    entries_.resize(start_.back());
    std::vector<uint32_t> fill(start_.begin(), start_.end() - 1);
    for (uint32_t i = 0; i < boxes_.size(); ++i)
        if (!isLarge(i)) forCells(spans_[i], [&](size_t c) { entries_[fill[c]++] = i; });
    seen_.assign(items.size(), 0);
}

bool FootprintGrid::isLarge(uint32_t i) const {
    return !spans_.empty() && spans_[i].cells() > kMaxCellsPerItem;
}

const std::vector<uint32_t>& FootprintGrid::candidates(const Box& q) const {
    found_.clear();
    const Span span = start_.empty() ? Span{} : spanOf(q);
    if (start_.empty() || size_t(span.cells()) > boxes_.size()) {
        // Few items, or a search wider than the grid holds: each item is nearer at hand than its cells.
        for (uint32_t i = 0; i < boxes_.size(); ++i)
            if (boxes_[i].meets(q)) found_.push_back(i);
        return found_;
    }
    if (++stamp_ == 0) {  // the stamps wrapped: start them afresh
        std::fill(seen_.begin(), seen_.end(), 0);
        stamp_ = 1;
    }
    auto add = [&](uint32_t i) {
        if (seen_[i] == stamp_) return;
        seen_[i] = stamp_;
        if (boxes_[i].meets(q)) found_.push_back(i);
    };
    for (int y = span.lo.y; y <= span.hi.y; ++y)
        for (int x = span.lo.x; x <= span.hi.x; ++x) {
            const size_t c = size_t(y) * size_t(cells_.x) + size_t(x);
            for (uint32_t e = start_[c]; e < start_[c + 1]; ++e) add(entries_[e]);
        }
    for (uint32_t i : large_) add(i);
    return found_;
}

}  // namespace scenes
