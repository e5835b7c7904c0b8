#include "content/levels/level_closure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "content/format/line_format.h"
#include "content/levels/level_footprints.h"

namespace scenes {

namespace {

constexpr float kMargin = 2.0f;       // metres of grid outside the ground: where a leak shows
constexpr int kMostCells = 600;       // cells along the longer side at most
constexpr float kFinestCell = 0.25f;  // metres

// The solids that hold a car in: heavy and fixed ones only.
bool closes(const Footprint& f) {
    return !std::strcmp(f.what, "wall") || !std::strcmp(f.what, "building") || !std::strcmp(f.what, "parked");
}

class Grid {
  public:
    explicit Grid(glm::vec2 ground) : half_(ground * 0.5f + kMargin) {
        cell_ = std::max(kFinestCell, 2.0f * std::max(half_.x, half_.y) / float(kMostCells));
        size_ = glm::ivec2(glm::ceil(2.0f * half_ / cell_));
        blocked_.assign(size_t(size_.x) * size_t(size_.y), 0);
    }

    glm::vec2 centreOf(int x, int y) const { return -half_ + (glm::vec2(float(x), float(y)) + 0.5f) * cell_; }
    size_t index(int x, int y) const { return size_t(y) * size_t(size_.x) + size_t(x); }
    glm::ivec2 cellOf(glm::vec2 p) const {
        return glm::clamp(glm::ivec2(glm::floor((p + half_) / cell_)), glm::ivec2(0), size_ - 1);
    }

    // Blocks every cell whose centre lies within `f` grown by `grow` metres each side.
    void block(const Footprint& f, float grow) {
        const glm::vec2 across = rightOf(f.yaw), along = headingOf(f.yaw), half = f.half + grow;
        const glm::vec2 reach = glm::abs(across) * half.x + glm::abs(along) * half.y;
        const glm::ivec2 lo = cellOf(f.centre - reach), hi = cellOf(f.centre + reach);
        for (int y = lo.y; y <= hi.y; ++y)
            for (int x = lo.x; x <= hi.x; ++x) {
                const glm::vec2 d = centreOf(x, y) - f.centre;
                if (std::abs(glm::dot(d, across)) <= half.x && std::abs(glm::dot(d, along)) <= half.y)
                    blocked_[index(x, y)] = 1;
            }
    }

    // Floods the open cells from `seed`; returns a cell off `ground` that it reached, if any.
    std::optional<glm::vec2> flood(glm::vec2 seed, glm::vec2 ground) {
        const glm::ivec2 start = cellOf(seed);
        if (blocked_[index(start.x, start.y)]) return std::nullopt;
        std::vector<glm::ivec2> todo{start};
        blocked_[index(start.x, start.y)] = 2;
        const glm::ivec2 steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        while (!todo.empty()) {
            const glm::ivec2 c = todo.back();
            todo.pop_back();
            const glm::vec2 at = centreOf(c.x, c.y);
            if (std::abs(at.x) > ground.x * 0.5f || std::abs(at.y) > ground.y * 0.5f) return at;
            for (const glm::ivec2 s : steps) {
                const glm::ivec2 n = c + s;
                if (n.x < 0 || n.y < 0 || n.x >= size_.x || n.y >= size_.y || blocked_[index(n.x, n.y)])
                    continue;
                blocked_[index(n.x, n.y)] = 2;
                todo.push_back(n);
            }
        }
        return std::nullopt;
    }

  private:
    glm::vec2 half_;
    float cell_ = kFinestCell;
    glm::ivec2 size_{0};
    std::vector<unsigned char> blocked_;  // 0 open, 1 solid, 2 reached
};

}  // namespace

void checkClosure(const LevelData& level, std::vector<std::string>& problems) {
    if (level.edgeLine) return;  // the rim closes the whole ground
    Grid grid(level.ground);
    // Each solid grows by half the gap a car cannot pass, so narrower gaps close up.
    for (const Footprint& f : solidFootprints(level))
        if (closes(f)) grid.block(f, kClosureGap * 0.5f);
    struct Seed {
        glm::vec2 at;
        int line;
        const char* what;
    };
    std::vector<Seed> seeds{{level.spawn.at, level.spawnLine, "the car's start"},
                            {level.finish.pose.at, level.finish.line, "the finish bay"}};
    for (const RouteStep& s : level.route) seeds.push_back({s.at, s.line, "the route"});
    for (const Seed& s : seeds)
        if (const auto out = grid.flood(s.at, level.ground)) {
            char where[64];
            std::snprintf(where, sizeof where, "(%.1f, %.1f)", out->x, out->y);
            problems.push_back(content::located(level.source, s.line,
                                                std::string("the ground around ") + s.what +
                                                    " is open: a car can drive off it near " + where +
                                                    " (add an 'edge' line, or close it with walls)"));
            return;
        }
}

}  // namespace scenes
