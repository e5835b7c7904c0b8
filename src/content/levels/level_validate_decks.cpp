// The checks on a level's upper floors: decks and ramps, and what stands on or beside them.

#include <cmath>
#include <cstdio>

#include <optional>

#include "content/levels/footprint_grid.h"
#include "content/format/file_errors.h"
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

void validateDecks(const LevelData& level, glm::vec2 largestCar, content::FileErrors& errors) {
    if (level.decks.empty() && level.ramps.empty()) return;  // one floor: nothing to stand apart from
    auto of = [](const Footprint& f) { return std::string("'") + f.what + "' of line " + std::to_string(f.line); };

    std::vector<Footprint> decks, ramps, lifts;
    for (const Deck& d : level.decks) decks.push_back(deckFootprint(d));
    for (const Ramp& r : level.ramps) ramps.push_back(rampFootprint(r));
    for (const Lift& l : level.lifts) lifts.push_back({l.deck.pose.at, l.deck.size * 0.5f, l.deck.pose.yaw, l.deck.line, "lift"});
    const FootprintGrid deckGrid(decks), rampGrid(ramps);
    std::vector<bool> served(decks.size(), false);  // reached by a ramp or a lift

    for (const Footprint& f : decks)
        if (!onGround(f, level.ground)) errors.at(f.line, "deck lies partly off the ground");
    for (size_t i = 0; i < level.ramps.size() && !errors.full(); ++i) {
        const Ramp& r = level.ramps[i];
        if (!onGround(ramps[i], level.ground)) errors.at(r.line, "ramp lies partly off the ground");
        if (rampSlopeDegrees(r) > kSteepestRampDegrees + 0.01f)
            errors.at(r.line, "ramp rises " + number(r.height) + " m over " + number(r.size.y) + " m (" +
                                  number(std::round(rampSlopeDegrees(r) * 10) / 10) + " degrees); at most " +
                                  number(kSteepestRampDegrees) + " degrees");
    }
    // Floors stand apart; a ramp only touches the deck it leads up to.
    for (const auto* floors : {&deckGrid, &rampGrid}) {
        const std::vector<Footprint>& f = floors == &deckGrid ? decks : ramps;
        floors->pairs([&](size_t i, size_t j) {
            if (overlaps(f[i], f[j])) errors.at(f[j].line, std::string(f[j].what) + " overlaps " + of(f[i]));
            return !errors.full();
        });
    }
    for (size_t i = 0; i < ramps.size() && !errors.full(); ++i) {
        bool overlapping = false;
        const Ramp& r = level.ramps[i];
        std::optional<size_t> meets;
        deckGrid.near(ramps[i], kEdgeProbe, [&](size_t k) {
            if (overlaps(ramps[i], decks[k], 0.03f)) {
                errors.at(r.line, "ramp overlaps " + of(decks[k]) + " (a ramp ends at a deck's edge)");
                overlapping = true;
            } else if (!meets && meetsEdge(r, decks[k])) {
                meets = k;
            }
            return !errors.full();
        });
        if (overlapping) continue;
        if (!meets) {
            errors.at(r.line, "the ramp's high end does not meet the edge of a deck");
        } else {
            // A ramp at the wrong height is its own error; the deck is not unreached as well.
            served[*meets] = true;
            if (const Deck& d = level.decks[*meets]; std::abs(d.height - r.height) > kHeightMatch)
                errors.at(r.line, "ramp rises to " + number(r.height) + " m but the deck of line " + std::to_string(d.line) +
                                      " is at " + number(d.height) + " m");
        }
    }
    // A lift beside a deck brings the car up to it, from the ground or from a lower deck.
    for (size_t i = 0; i < lifts.size() && !errors.full(); ++i) {
        const Lift& l = level.lifts[i];
        const float top = surfaceHeight(level, l.deck.pose.at) + l.height;
        deckGrid.near(lifts[i], kLiftReach, [&](size_t k) {
            const Deck& d = level.decks[k];
            if (!overlaps(lifts[i], decks[k], -kLiftReach) || overlaps(lifts[i], decks[k])) return true;
            served[k] = true;
            if (std::abs(top - d.height) > kHeightMatch)
                errors.at(l.deck.line, "lift rises to " + number(top) + " m but the deck of line " + std::to_string(d.line) +
                                           " beside it is at " + number(d.height) + " m");
            return !errors.full();
        });
    }
    for (size_t k = 0; k < decks.size() && !errors.full(); ++k)
        if (!served[k])
            errors.at(decks[k].line, "no ramp or lift reaches the deck (" + number(level.decks[k].height) + " m up)");

    // Everything standing on the surface stands on one level of it.
    std::vector<Footprint> standing = solidFootprints(level);
    standing.push_back(carFootprint(level.spawn, largestCar, level.spawnLine, "the car at its start"));
    standing.push_back(carFootprint(level.finish.pose, level.finish.size, level.finish.line, "finish bay"));
    standing.insert(standing.end(), lifts.begin(), lifts.end());
    for (const ColourMarker& m : level.markers) standing.push_back({m.area.pose.at, m.area.size * 0.5f, 0, m.area.line, "marker"});
    for (const RaiseZone& z : level.raises) standing.push_back({z.area.pose.at, z.area.size * 0.5f, 0, z.area.line, "raise"});
    for (const Footprint& s : standing) {
        if (errors.full()) return;
        deckGrid.near(s, 0.0f, [&](size_t k) {
            if (overlaps(s, decks[k]) && !within(s, decks[k]))
                errors.at(s.line, std::string(s.what) + " straddles the edge of the deck of line " + std::to_string(decks[k].line));
            return !errors.full();
        });
        rampGrid.near(s, 0.0f, [&](size_t k) {
            if (overlaps(s, ramps[k])) errors.at(s.line, std::string(s.what) + " stands on the ramp of line " + std::to_string(ramps[k].line));
            return !errors.full();
        });
    }
}

}  // namespace scenes
