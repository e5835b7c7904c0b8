/*
 * Maps decks and ramps to rectangles on the ground plane and answers where a point lies in them
 * and how high the surface is there. Every point test goes through local(), which turns a world
 * point into the rectangle's own axes, so rotated ramps and axis-aligned decks share the same
 * comparison.
 */
#include "content/levels/level_surface.h"

#include <algorithm>
#include <cmath>

namespace scenes {

Footprint deckFootprint(const Deck& deck) { return {deck.at, deck.size * 0.5f, 0, deck.line, "deck"}; }

Footprint rampFootprint(const Ramp& ramp) { return {ramp.pose.at, ramp.size * 0.5f, ramp.pose.yaw, ramp.line, "ramp"}; }

float rampSlopeDegrees(const Ramp& ramp) { return glm::degrees(std::atan2(ramp.height, ramp.size.y)); }

namespace {

// `p` in the footprint's own frame: x across, y along its heading.
glm::vec2 local(const Footprint& f, glm::vec2 p) {
    const glm::vec2 d = p - f.centre;
    return {glm::dot(d, rightOf(f.yaw)), glm::dot(d, headingOf(f.yaw))};
}

}  // namespace

bool contains(const Footprint& f, glm::vec2 p, float tolerance) {
    const glm::vec2 l = local(f, p);
    return std::abs(l.x) <= f.half.x + tolerance && std::abs(l.y) <= f.half.y + tolerance;
}

// Testing the four corners is enough, because a rectangle is convex.
bool within(const Footprint& inner, const Footprint& outer, float tolerance) {
    const glm::vec2 across = rightOf(inner.yaw) * inner.half.x, along = headingOf(inner.yaw) * inner.half.y;
    for (float a : {-1.0f, 1.0f})
        for (float b : {-1.0f, 1.0f})
            if (!contains(outer, inner.centre + across * a + along * b, tolerance)) return false;
    return true;
}

float surfaceHeight(const LevelData& level, glm::vec2 at) {
    float top = 0.0f;
    for (const Deck& d : level.decks)
        if (contains(deckFootprint(d), at)) top = std::max(top, d.height);
    for (const Ramp& r : level.ramps) {
        const Footprint f = rampFootprint(r);
        if (!contains(f, at)) continue;
        // Measured from the low end: 2.5 m past the centre of a 10 m ramp gives 7.5 / 10 = 0.75,
        // so a 2 m ramp is 1.5 m high there. The clamp absorbs the tolerance contains() allows
        // past the ends.
        const float along = std::clamp((local(f, at).y + f.half.y) / (2.0f * f.half.y), 0.0f, 1.0f);
        top = std::max(top, r.height * along);
    }
    return top;
}

}  // namespace scenes
