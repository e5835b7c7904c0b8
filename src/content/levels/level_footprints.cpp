/*
 * Turns a level's elements into oriented rectangles on the ground and tests two such rectangles
 * for overlap. One convention ties it together: half.x is measured along rightOf and half.y along
 * headingOf, and the overlap test rebuilds its axes from the same two functions. Changing either
 * one therefore changes both where the rectangles lie and how they are compared.
 */
#include "content/levels/level_footprints.h"

#include <array>
#include <cmath>

namespace scenes {

glm::vec2 headingOf(float yawDegrees) {
    const float r = glm::radians(yawDegrees);
    return {std::sin(r), std::cos(r)};
}

glm::vec2 rightOf(float yawDegrees) {
    const glm::vec2 h = headingOf(yawDegrees);
    return {h.y, -h.x};
}

// Halves the full size into half extents. Only the pointer `what` is kept, so the text must
// outlive the footprint, as a string literal does.
Footprint carFootprint(const GroundPose& pose, glm::vec2 size, int line, const char* what) {
    return {pose.at, size * 0.5f, pose.yaw, line, what};
}

std::vector<Footprint> solidFootprints(const LevelData& level) {
    using namespace size;
    std::vector<Footprint> out;
    for (const Cone& c : level.cones) out.push_back({c.at, glm::vec2(kCone * 0.5f), 0, c.line, "cone"});
    for (const Barrier& b : level.barriers)
        out.push_back({b.pose.at, {kBarrierWidth * 0.5f, b.length * 0.5f}, b.pose.yaw, b.line, "barrier"});
    for (const Wall& w : level.walls) {
        const glm::vec2 d = w.to - w.from;
        // The arguments are x then y because headingOf is (sin, cos). A wall from (0, 0) to (4, 0)
        // gets yaw 90 and half extents (0.15, 2).
        const float yaw = glm::degrees(std::atan2(d.x, d.y));
        out.push_back({(w.from + w.to) * 0.5f, {kWallThickness * 0.5f, glm::length(d) * 0.5f}, yaw, w.line, "wall"});
    }
    for (const ParkedCar& p : level.parked) out.push_back(carFootprint(p.pose, kParkedCar, p.line, "parked"));
    // For a building size.y is the depth along z; its height is size.z and plays no part here.
    for (const Building& b : level.buildings)
        out.push_back({b.at, {b.size.x * 0.5f, b.size.y * 0.5f}, 0, b.line, "building"});
    // Gates and doors: a post on either side of the lane; the arm and the shutter move.
    auto posts = [&](const GroundPose& pose, float width, int line, const char* what) {
        // Each post is centred half its own width beyond the lane's edge, so the lane keeps its
        // full width: for a width of 3 the centres lie 1.675 m to either side.
        for (float side : {-1.0f, 1.0f})
            out.push_back({pose.at + rightOf(pose.yaw) * side * (width * 0.5f + kPole * 0.5f), glm::vec2(kPole * 0.5f),
                           pose.yaw, line, what});
    };
    for (const Gate& g : level.gates) posts(g.pose, g.width, g.line, "gate");
    for (const Door& d : level.doors) posts(d.pose, d.width, d.line, "door");
    for (const Pusher& p : level.pushers) out.push_back({p.pose.at, glm::vec2(kCrate * 0.5f), p.pose.yaw, p.line, "push"});
    // A walking figure's footprint is its whole path, so nothing stands in its way.
    for (const Pedestrian& p : level.pedestrians)
        out.push_back({p.at, glm::vec2(kPedestrian, kPedestrian + p.walk) * 0.5f, p.yaw, p.line, "pedestrian"});
    for (const TrafficLight& l : level.lights) out.push_back({l.pose.at, glm::vec2(kPole * 0.5f), 0, l.line, "lights"});
    return out;
}

namespace {

std::array<glm::vec2, 2> axesOf(const Footprint& f) { return {rightOf(f.yaw), headingOf(f.yaw)}; }

// Half the footprint's extent projected on a unit axis.
float radiusOn(const Footprint& f, glm::vec2 axis) {
    const auto ax = axesOf(f);
    return f.half.x * std::abs(glm::dot(ax[0], axis)) + f.half.y * std::abs(glm::dot(ax[1], axis));
}

}  // namespace

bool overlaps(const Footprint& a, const Footprint& b, float tolerance) {
    // One axis on which the centres are far enough apart proves the rectangles separate. Two cones
    // 0.5 m apart merely touch: 0.5 is not below 0.25 + 0.25 - 0.01, so they do not overlap.
    const glm::vec2 d = b.centre - a.centre;
    for (const Footprint* f : {&a, &b})
        for (glm::vec2 axis : axesOf(*f))
            if (std::abs(glm::dot(d, axis)) >= radiusOn(a, axis) + radiusOn(b, axis) - tolerance) return false;
    return true;
}

}  // namespace scenes
