// The checks a parsed level must pass before it is built.

#include <cmath>
#include <cstdio>
#include <string_view>

#include "content/format/line_format.h"
#include "content/levels/level_footprints.h"
#include "content/levels/level_loader.h"

namespace scenes {

namespace {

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

}  // namespace

void validateLevel(const LevelData& level, glm::vec2 largestCar, std::vector<std::string>& errors) {
    const std::string& src = level.source;
    auto at = [&](int line, const std::string& what) { errors.push_back(content::located(src, line, what)); };
    const GroundRect& bay = level.finish;

    if (bay.size.x < largestCar.x || bay.size.y < largestCar.y)
        at(bay.line, "finish bay " + metres(bay.size) + " is smaller than the largest car needs (" + metres(largestCar) + ")");
    if (!onGround(bay.pose.at, level.ground))
        at(bay.line, "finish " + point(bay.pose.at) + " lies outside the ground (" + metres(level.ground) + ")");
    if (!onGround(level.spawn.at, level.ground))
        at(level.spawnLine, "spawn " + point(level.spawn.at) + " lies outside the ground (" + metres(level.ground) + ")");
    for (const RouteStep& r : level.route)
        if (!onGround(r.at, level.ground))
            at(r.line, "route point " + point(r.at) + " lies outside the ground (" + metres(level.ground) + ")");
    if (!level.route.empty() && level.route.front().reverse)
        at(level.route.front().line, "the route cannot start in reverse: the car first drives forward");

    // Solids apart from one another, from the car at its start and from the bay.
    const std::vector<Footprint> solids = solidFootprints(level);
    for (size_t i = 0; i < solids.size(); ++i)
        for (size_t j = i + 1; j < solids.size(); ++j)
            // Walls meet one another at corners; anything else must stand apart.
            if (!(solids[i].what == std::string_view("wall") && solids[j].what == std::string_view("wall")) &&
                overlaps(solids[i], solids[j])) {
                // The later line is the one that was put in the way.
                const bool jLater = solids[j].line >= solids[i].line;
                const Footprint& later = jLater ? solids[j] : solids[i];
                const Footprint& earlier = jLater ? solids[i] : solids[j];
                at(later.line, std::string(later.what) + " overlaps '" + earlier.what + "' of line " +
                                   std::to_string(earlier.line));
            }
    const Footprint start = carFootprint(level.spawn, largestCar, level.spawnLine, "spawn");
    const Footprint parking = carFootprint(bay.pose, bay.size, bay.line, "finish");
    for (const Footprint& s : solids) {
        if (overlaps(s, start)) at(s.line, std::string(s.what) + " stands where the car starts");
        if (overlaps(s, parking)) at(s.line, std::string(s.what) + " stands in the finish bay");
    }
    validateDecks(level, largestCar, errors);
}

}  // namespace scenes
