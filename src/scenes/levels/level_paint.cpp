/*
 * Gathers a level's ground markings into one mesh: the ground's outline, the finish bay, the
 * parked cars' bays, direction arrows and zebra crossings. Apart from the ground's outline, pieces
 * are made about their own origin and moved into place by groundMatrix(). A single renderer on a
 * child of the root draws the result.
 */
#include "scenes/levels/level_paint.h"

#include <algorithm>
#include <cmath>

#include "platform/render/mesh_markings.h"
#include "platform/render/scene_render.h"
#include "scenes/levels/level_footprints.h"

namespace scenes {

using namespace platform;

namespace {

constexpr float kArrowFromLeg = 7.0f;  // metres: shorter legs get no arrow

// Lines and arrows keep the default lift, crossings use 0.011 and the finish bay 0.012, so
// overlapping markings do not flicker at equal depth.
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
    paint.append(makeBayOutline(g - glm::vec2(1.2f), false, line));

    const GroundRect& bay = level.finish;
    const PaintStyle bayLine = style(look.bayPaint, 0.2f, 0.012f);
    paint.append(makeBayOutline(bay.size, false, bayLine), groundMatrix(bay.pose.at, bay.pose.yaw));
    // The bar lies 0.5 inside the bay's +y end and stops 0.4 short of each side: a 3 by 6 bay gets
    // one from (-1.1, 2.5) to (1.1, 2.5).
    const float bar = bay.size.y * 0.5f - 0.5f;
    paint.append(makeStripe({-(bay.size.x * 0.5f - 0.4f), bar}, {bay.size.x * 0.5f - 0.4f, bar}, style(look.bayPaint, 0.4f, 0.012f)),
                 groundMatrix(bay.pose.at, bay.pose.yaw));

    for (const ParkedCar& p : level.parked)
        paint.append(makeBayOutline(size::kParkedBay, true, line), groundMatrix(p.pose.at, p.pose.yaw));

    // An arrow halfway along each long forward leg, pointing the way.
    glm::vec2 from = level.spawn.at;
    for (const RouteStep& s : level.route) {
        const glm::vec2 leg = s.at - from;
        const float length = glm::length(leg);
        if (!s.reverse && length >= kArrowFromLeg) {
            // x comes first so that a leg along +y has yaw 0 and one along +x has 90 degrees.
            const float yaw = glm::degrees(std::atan2(leg.x, leg.y));
            paint.append(makeArrow(std::min(3.2f, length * 0.35f), 1.3f, style(look.paint, 0.22f)),
                         groundMatrix((from + s.at) * 0.5f, yaw));
        }
        // Reverse and short legs move the start too, or the next leg would be measured from the
        // wrong point.
        from = s.at;
    }

    for (const RaiseZone& r : level.raises)
        paint.append(makeZebraCrossing(r.area.size, 0.5f, 0.5f, style(look.raisePaint, 0.1f, 0.011f)),
                     groundMatrix(r.area.pose.at, r.area.pose.yaw));

    auto& renderer = root.createChild("Markings").addComponent<MeshRenderer>();
    renderer.mesh = std::make_shared<MeshData>(std::move(paint));
    renderer.castShadows = false;
}

}  // namespace scenes
