// The checks a parsed level must pass before it is built.

#include <cmath>
#include <cstdio>
#include <string_view>

#include "content/levels/footprint_grid.h"
#include "content/format/file_errors.h"
#include "content/levels/level_footprints.h"
#include "content/levels/level_loader.h"
#include "content/levels/level_surface.h"

namespace scenes {

namespace {

constexpr float kGroundEdge = 0.5f;     // metres a solid may reach past the ground's edge (a wall on it)
constexpr float kSceneryReach = 30.0f;  // metres off the ground a building may stand as scenery

std::string metres(glm::vec2 v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g x %g m", double(v.x), double(v.y));
    return buf;
}

std::string point(glm::vec2 v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%g, %g)", double(v.x), double(v.y));
    return buf;
}

bool onGround(glm::vec2 p, glm::vec2 ground) {
    return std::abs(p.x) <= ground.x * 0.5f && std::abs(p.y) <= ground.y * 0.5f;
}

bool isWall(const Footprint& f) { return f.what == std::string_view("wall"); }

// The first point, the car's start and the finish on the ground; the bay big enough.
void checkPlaces(const LevelData& level, glm::vec2 largestCar, content::FileErrors& errors) {
    const GroundRect& bay = level.finish;
    if (bay.size.x < largestCar.x || bay.size.y < largestCar.y)
        errors.at(bay.line, "finish bay " + metres(bay.size) + " is smaller than the largest car needs (" +
                                metres(largestCar) + ")");
    if (!onGround(bay.pose.at, level.ground))
        errors.at(bay.line, "finish " + point(bay.pose.at) + " lies outside the ground (" + metres(level.ground) + ")");
    if (!onGround(level.spawn.at, level.ground))
        errors.at(level.spawnLine,
                  "spawn " + point(level.spawn.at) + " lies outside the ground (" + metres(level.ground) + ")");
    const Footprint start = carFootprint(level.spawn, largestCar, level.spawnLine, "spawn");
    if (overlaps(start, carFootprint(bay.pose, bay.size, bay.line, "finish")))
        errors.at(bay.line, "the finish bay overlaps where the car starts (line " + std::to_string(level.spawnLine) + ")");
}

// Whether `box` lies wholly on a ground of size `area` centred on the origin.
bool inside(const FootprintGrid::Box& box, glm::vec2 area) {
    return box.lo.x >= -area.x * 0.5f && box.hi.x <= area.x * 0.5f && box.lo.y >= -area.y * 0.5f && box.hi.y <= area.y * 0.5f;
}

// Reports each overlapping pair of `items` once, at the later line: that one was put in the way.
void reportOverlaps(const std::vector<Footprint>& items, const FootprintGrid& grid, content::FileErrors& errors,
                    bool (*allowed)(const Footprint&, const Footprint&) = nullptr) {
    grid.pairs([&](size_t i, size_t j) {
        const Footprint& a = items[i];
        const Footprint& b = items[j];
        if ((!allowed || !allowed(a, b)) && overlaps(a, b)) {
            const bool bLater = b.line >= a.line;
            const Footprint& later = bLater ? b : a;
            const Footprint& earlier = bLater ? a : b;
            errors.at(later.line, std::string(later.what) + " overlaps '" + earlier.what + "' of line " + std::to_string(earlier.line));
        }
        return !errors.full();
    });
}

// Solids apart from one another, from the car at its start and from the bay, and on the ground.
void checkSolids(const LevelData& level, const std::vector<Footprint>& solids, const FootprintGrid& grid,
                 glm::vec2 largestCar, content::FileErrors& errors) {
    for (size_t i = 0; i < solids.size() && !errors.full(); ++i) {
        const Footprint& s = solids[i];
        if (s.what != std::string_view("building")) {
            if (!inside(grid.box(i), level.ground + 2.0f * kGroundEdge))
                errors.at(s.line, std::string(s.what) + " lies partly off the ground");
        } else if (!grid.box(i).meets({-level.ground * 0.5f - kSceneryReach, level.ground * 0.5f + kSceneryReach})) {
            errors.at(s.line, "building lies more than " + std::to_string(int(kSceneryReach)) + " m off the ground");
        }
    }
    // Walls meet one another at corners; anything else must stand apart.
    reportOverlaps(solids, grid, errors, [](const Footprint& a, const Footprint& b) { return isWall(a) && isWall(b); });
    const Footprint start = carFootprint(level.spawn, largestCar, level.spawnLine, "spawn");
    const Footprint parking = carFootprint(level.finish.pose, level.finish.size, level.finish.line, "finish");
    for (const Footprint* place : {&start, &parking})
        grid.near(*place, 0.0f, [&](size_t j) {
            const Footprint& s = solids[j];
            if (overlaps(s, *place))
                errors.at(s.line, std::string(s.what) + (place == &start ? " stands where the car starts" : " stands in the finish bay"));
            return !errors.full();
        });
}

// The trigger volumes (lifts and raise zones) stand apart, and so do the painted markers: two
// triggers on one spot fire in an order nobody chose. (A finish bay may lie on a lift.)
void checkZones(const LevelData& level, content::FileErrors& errors) {
    std::vector<Footprint> triggers, markers;
    for (const Lift& l : level.lifts) triggers.push_back({l.deck.pose.at, l.deck.size * 0.5f, l.deck.pose.yaw, l.deck.line, "lift"});
    for (const RaiseZone& z : level.raises) triggers.push_back({z.area.pose.at, z.area.size * 0.5f, 0, z.area.line, "raise"});
    for (const ColourMarker& m : level.markers) markers.push_back({m.area.pose.at, m.area.size * 0.5f, 0, m.area.line, "marker"});
    for (const std::vector<Footprint>* zones : {&triggers, &markers}) {
        const FootprintGrid grid(*zones);
        for (size_t i = 0; i < zones->size() && !errors.full(); ++i)
            if (!inside(grid.box(i), level.ground + 2.0f * kGroundEdge))
                errors.at((*zones)[i].line, std::string((*zones)[i].what) + " lies partly off the ground");
        reportOverlaps(*zones, grid, errors);
    }
}

// The reference route on the ground, starting forward, ending in the bay, and never driving
// through a solid from the car's start on (the pushed crates move out of its way).
void checkRoute(const LevelData& level, const std::vector<Footprint>& solids, const FootprintGrid& grid,
                content::FileErrors& errors) {
    for (const RouteStep& r : level.route)
        if (!onGround(r.at, level.ground) && !errors.full())
            errors.at(r.line, "route point " + point(r.at) + " lies outside the ground (" + metres(level.ground) + ")");
    if (level.route.empty()) return;
    if (level.route.front().reverse)
        errors.at(level.route.front().line, "the route cannot start in reverse: the car first drives forward");
    const RouteStep& last = level.route.back();
    const GroundRect& bay = level.finish;
    if (!contains(carFootprint(bay.pose, bay.size, bay.line, "finish"), last.at))
        errors.at(last.line, "the route ends at " + point(last.at) + ", outside the finish bay of line " +
                                 std::to_string(bay.line));
    glm::vec2 from = level.spawn.at;
    for (const RouteStep& r : level.route) {
        const glm::vec2 d = r.at - from;
        const Footprint leg{(from + r.at) * 0.5f, {0.0f, glm::length(d) * 0.5f}, glm::degrees(std::atan2(d.x, d.y)), r.line, "route"};
        grid.near(leg, 0.0f, [&](size_t j) {
            if (solids[j].what != std::string_view("push") && overlaps(leg, solids[j]))
                errors.at(r.line, "the route to " + point(r.at) + " runs through the " + solids[j].what + " of line " +
                                      std::to_string(solids[j].line));
            return !errors.full();
        });
        from = r.at;
    }
}

}  // namespace

void validateLevel(const LevelData& level, glm::vec2 largestCar, std::vector<std::string>& out) {
    content::FileErrors errors(level.source, out);
    checkPlaces(level, largestCar, errors);
    const std::vector<Footprint> solids = solidFootprints(level);
    const FootprintGrid grid(solids);
    checkSolids(level, solids, grid, largestCar, errors);
    checkZones(level, errors);
    checkRoute(level, solids, grid, errors);
    if (!errors.full()) validateDecks(level, largestCar, errors);
}

}  // namespace scenes
