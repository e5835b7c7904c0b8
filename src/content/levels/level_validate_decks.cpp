// The checks on a level's upper floors: decks and ramps, and what stands on or beside them.

#include <cmath>
#include <cstdio>

#include "content/format/line_format.h"
#include "content/levels/level_loader.h"
#include "content/levels/level_surface.h"

namespace scenes {

namespace {

constexpr float kHeightMatch = 0.02f;  // metres: a ramp or lift "reaches" a deck within this
constexpr float kLiftReach = 0.15f;    // metres: a lift this close to a deck serves it
constexpr float kEdgeProbe = 0.05f;    // metres either side of a ramp's high end

std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

bool onGround(const Footprint& f, glm::vec2 ground) {
    return within(f, Footprint{{0, 0}, ground * 0.5f, 0, 0, "ground"});
}

// Whether the high end of `ramp` lies along an edge of `deck`: just past it is deck, just
// before it is not.
bool meetsEdge(const Ramp& ramp, const Footprint& deck) {
    const glm::vec2 h = headingOf(ramp.pose.yaw), r = rightOf(ramp.pose.yaw);
    const glm::vec2 end = ramp.pose.at + h * (ramp.size.y * 0.5f);
    const float inset = std::min(0.2f, ramp.size.x * 0.25f);
    for (float side : {-1.0f, 1.0f})
        if (!contains(deck, end + h * kEdgeProbe + r * side * (ramp.size.x * 0.5f - inset), 0)) return false;
    return !contains(deck, end - h * kEdgeProbe, 0);
}

}  // namespace

void validateDecks(const LevelData& level, glm::vec2 largestCar, std::vector<std::string>& errors) {
    const std::string& src = level.source;
    auto at = [&](int line, const std::string& what) { errors.push_back(content::located(src, line, what)); };
    auto of = [](const Footprint& f) { return std::string("'") + f.what + "' of line " + std::to_string(f.line); };

    std::vector<Footprint> decks, ramps;
    for (const Deck& d : level.decks) decks.push_back(deckFootprint(d));
    for (const Ramp& r : level.ramps) ramps.push_back(rampFootprint(r));

    for (const Footprint& f : decks)
        if (!onGround(f, level.ground)) at(f.line, "deck lies partly off the ground");
    for (size_t i = 0; i < level.ramps.size(); ++i) {
        const Ramp& r = level.ramps[i];
        if (!onGround(ramps[i], level.ground)) at(r.line, "ramp lies partly off the ground");
        if (rampSlopeDegrees(r) > kSteepestRampDegrees + 0.01f)
            at(r.line, "ramp rises " + number(r.height) + " m over " + number(r.size.y) + " m (" +
                           number(std::round(rampSlopeDegrees(r) * 10) / 10) + " degrees); at most " +
                           number(kSteepestRampDegrees) + " degrees");
    }
    // Floors stand apart; a ramp only touches the deck it leads up to.
    for (size_t i = 0; i < decks.size(); ++i)
        for (size_t j = i + 1; j < decks.size(); ++j)
            if (overlaps(decks[i], decks[j])) at(decks[j].line, "deck overlaps " + of(decks[i]));
    for (size_t i = 0; i < ramps.size(); ++i) {
        for (size_t j = i + 1; j < ramps.size(); ++j)
            if (overlaps(ramps[i], ramps[j])) at(ramps[j].line, "ramp overlaps " + of(ramps[i]));
        bool overlapping = false;
        for (const Footprint& d : decks)
            if (overlaps(ramps[i], d, 0.03f)) {
                at(ramps[i].line, "ramp overlaps " + of(d) + " (a ramp ends at a deck's edge)");
                overlapping = true;
            }
        if (overlapping) continue;
        const Ramp& r = level.ramps[i];
        const Deck* served = nullptr;
        for (size_t k = 0; k < decks.size() && !served; ++k)
            if (meetsEdge(r, decks[k])) served = &level.decks[k];
        if (!served)
            at(r.line, "the ramp's high end does not meet the edge of a deck");
        else if (std::abs(served->height - r.height) > kHeightMatch)
            at(r.line, "ramp rises to " + number(r.height) + " m but the deck of line " + std::to_string(served->line) +
                           " is at " + number(served->height) + " m");
    }
    // A lift beside a deck brings the car up to it, from the ground or from a lower deck.
    for (const Lift& l : level.lifts)
        for (const Deck& d : level.decks) {
            const Footprint lf{l.deck.pose.at, l.deck.size * 0.5f, l.deck.pose.yaw, l.deck.line, "lift"};
            const Footprint df = deckFootprint(d);
            const float top = surfaceHeight(level, l.deck.pose.at) + l.height;
            if (overlaps(lf, df, -kLiftReach) && !overlaps(lf, df) && std::abs(top - d.height) > kHeightMatch)
                at(l.deck.line, "lift rises to " + number(top) + " m but the deck of line " + std::to_string(d.line) +
                                    " beside it is at " + number(d.height) + " m");
        }

    // Everything standing on the surface stands on one level of it.
    std::vector<Footprint> standing = solidFootprints(level);
    standing.push_back(carFootprint(level.spawn, largestCar, level.spawnLine, "the car at its start"));
    standing.push_back(carFootprint(level.finish.pose, level.finish.size, level.finish.line, "finish bay"));
    for (const Lift& l : level.lifts)
        standing.push_back({l.deck.pose.at, l.deck.size * 0.5f, l.deck.pose.yaw, l.deck.line, "lift"});
    for (const ColourMarker& m : level.markers) standing.push_back({m.area.pose.at, m.area.size * 0.5f, 0, m.area.line, "marker"});
    for (const RaiseZone& z : level.raises) standing.push_back({z.area.pose.at, z.area.size * 0.5f, 0, z.area.line, "raise"});
    for (const Footprint& s : standing) {
        for (const Footprint& d : decks)
            if (overlaps(s, d) && !within(s, d)) at(s.line, std::string(s.what) + " straddles the edge of the deck of line " + std::to_string(d.line));
        for (const Footprint& r : ramps)
            if (overlaps(s, r)) at(s.line, std::string(s.what) + " stands on the ramp of line " + std::to_string(r.line));
    }
}

}  // namespace scenes
