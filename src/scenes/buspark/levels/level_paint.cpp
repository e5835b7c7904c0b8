/*
 * Collects every marking into one MeshData and hands it to a single renderer at the end. Each
 * piece is modelled flat around its own origin, then moved by a ground matrix to its pose and
 * surface height. Small differences in lift, from 0.01 to 0.012, keep overlapping paint from
 * flickering, with the finish bay on top.
 */
#include "scenes/buspark/levels/level_paint.h"

#include <algorithm>
#include <cmath>

#include "content/levels/level_footprints.h"
#include "content/levels/level_surface.h"
#include "platform/render/mesh_markings.h"
#include "platform/render/scene_render.h"

namespace scenes {

using namespace platform;

namespace {

constexpr float kArrowFromLeg = 7.0f;  // metres: shorter legs get no arrow

PaintStyle style(glm::vec4 colour, float width, float lift = 0.01f) {
    PaintStyle s;
    s.colour = colour;
    s.lineWidth = width;
    s.lift = lift;
    return s;
}

}  // namespace

void paintLevel(const LevelData& level, GameObject& root, const LevelPalette& look) {
    MeshData paint;
    const PaintStyle line = style(look.paint, 0.14f);
    const glm::vec2 g = level.ground;
    // Appended without a matrix: the border is centred on the level's origin at ground height, 0.6
    // m in from each edge.
    paint.append(makeBayOutline(g - glm::vec2(1.2f), false, line));

    // Paint on a deck lies on its top.
    auto on = [&](glm::vec2 at, float yaw) { return groundMatrix(at, yaw, surfaceHeight(level, at)); };
    const GroundRect& bay = level.finish;
    const PaintStyle bayLine = style(look.bayPaint, 0.2f, 0.012f);
    paint.append(makeBayOutline(bay.size, false, bayLine), on(bay.pose.at, bay.pose.yaw));
    // Matches the centre of the finish trigger in buildFinish, so the car touches the trigger
    // where the bar is drawn.
    const float bar = bay.size.y * 0.5f - 0.5f;
    paint.append(makeStripe({-(bay.size.x * 0.5f - 0.4f), bar}, {bay.size.x * 0.5f - 0.4f, bar}, style(look.bayPaint, 0.4f, 0.012f)),
                 on(bay.pose.at, bay.pose.yaw));

    for (const ParkedCar& p : level.parked)
        paint.append(makeBayOutline(size::kParkedBay, true, line), on(p.pose.at, p.pose.yaw));

    // An arrow halfway along each long forward leg on one level, pointing the way (a leg up a
    // ramp gets none: the ramp's stripes show the way).
    glm::vec2 from = level.spawn.at;
    for (const RouteStep& s : level.route) {
        const glm::vec2 leg = s.at - from;
        const float length = glm::length(leg);
        const glm::vec2 middle = (from + s.at) * 0.5f;
        const float h = surfaceHeight(level, middle);
        // Exact comparison is meant: points on the same flat surface give the same height, while a
        // leg that climbs differs at one of its ends or its middle.
        const bool onOneLevel = surfaceHeight(level, from) == h && surfaceHeight(level, s.at) == h;
        if (!s.reverse && length >= kArrowFromLeg && onOneLevel) {
            // Yaw is measured from +z, hence x before z: a leg along +x gives 90 degrees.
            const float yaw = glm::degrees(std::atan2(leg.x, leg.y));
            // An 8 m leg gets a 2.8 m arrow; from about 9.2 m on the length stays at 3.2 m.
            paint.append(makeArrow(std::min(3.2f, length * 0.35f), 1.3f, style(look.paint, 0.22f)), groundMatrix(middle, yaw, h));
        }
        // Must also run for legs without an arrow, since the next leg starts here.
        from = s.at;
    }

    for (const RaiseZone& r : level.raises)
        paint.append(makeZebraCrossing(r.area.size, 0.5f, 0.5f, style(look.raisePaint, 0.1f, 0.011f)),
                     on(r.area.pose.at, r.area.pose.yaw));

    auto& renderer = root.createChild("Markings").addComponent<MeshRenderer>();
    renderer.mesh = std::make_shared<MeshData>(std::move(paint));
    renderer.castShadows = false;
}

}  // namespace scenes
