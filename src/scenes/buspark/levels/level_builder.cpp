/*
 * Assembles a level by passing one palette and one root through a fixed series of build steps,
 * each adding its part in the root's frame. Level data is flat: a vec2 holds x and z, and
 * surfaceHeight supplies y, which is how the bay, the route and the spawn point end up on decks as
 * well as on the ground. The spawn point is handled last and in world space, because it need not
 * be a child of the root.
 */
#include "scenes/buspark/levels/level_builder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/levels/level_footprints.h"
#include "content/levels/level_surface.h"
#include "platform/physics/physics_components.h"
#include "platform/render/mesh_markings.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/scene_render.h"
#include "platform/vehicle/autopilot.h"
#include "scenes/buspark/levels/level_decks.h"
#include "scenes/buspark/levels/level_look.h"
#include "scenes/buspark/levels/level_paint.h"
#include "scenes/buspark/levels/level_parked.h"
#include "scenes/buspark/levels/level_props.h"
#include "scenes/buspark/levels/level_rim.h"
#include "scenes/buspark/levels/level_solids.h"

namespace scenes {

using namespace platform;

namespace {

const std::string kFinishTag = "finish";

void buildGround(const LevelData& level, GameObject& root, const LevelPalette& look) {
    const glm::vec2 g = level.ground;
    GameObject& ground = root.createChild("Ground");
    ground.setTag("ground");
    ground.transform().setLocalPosition({0, -0.5f, 0});
    // One metre thick and centred at -0.5, so its top is exactly y = 0, the height the paint and
    // the route are measured from.
    ground.addComponent<BoxCollider>().size = {g.x, 1.0f, g.y};
    // The drivable slab shows its edge above what surrounds it (a kerb in town, a quay over water).
    const float depth = look.surroundDrop + 0.2f;
    // The slab reaches 0.2 m below the surround, so no gap shows under its edge: 0.22 m deep in
    // the city, 0.8 m in the modern mode.
    meshChild(root, "GroundSurface", std::make_shared<MeshData>(makeBox({g.x, depth, g.y})), look.ground,
              {0, -depth * 0.5f, 0}).getComponent<MeshRenderer>()->castShadows = false;
    meshChild(root, "Surround", std::make_shared<MeshData>(makePlane(g + glm::vec2(160.0f))), look.surround,
              {0, -look.surroundDrop, 0}).getComponent<MeshRenderer>()->castShadows = false;
}

void buildFinish(const LevelData& level, GameObject& root, const LevelPalette& look) {
    const GroundRect& bay = level.finish;
    const float base = surfaceHeight(level, bay.pose.at);  // the bay may be on a deck
    GameObject& fill = meshChild(root, "FinishBay", std::make_shared<MeshData>(makePlane(bay.size - glm::vec2(0.2f))),
                                 look.bayFill);
    // Lifted just off the surface to avoid flicker, yet below the bay's outline, which paintLevel
    // draws at 0.012.
    placeOnGround(fill, bay.pose.at, bay.pose.yaw, base + 0.006f);
    fill.getComponent<MeshRenderer>()->castShadows = false;
    // The trigger is the stop bar at the far end of the bay: touching it means the car is well in.
    GameObject& finish = root.createChild("Finish");
    finish.setTag(kFinishTag);
    placeOnGround(finish, bay.pose.at, bay.pose.yaw, base);
    auto& box = finish.addComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {std::max(0.5f, bay.size.x - 0.6f), 1.6f, 0.4f};
    // The same offset as the stop bar in paintLevel; change both together. A bay 6 m long puts the
    // centre at z = 2.5, so the trigger spans 2.3 to 2.7 of the 3 m half length.
    box.setCentre({0, 0.8f, bay.size.y * 0.5f - 0.5f});
}

void buildRoute(const LevelData& level, GameObject& root) {
    auto& route = root.addComponent<DrivingRoute>();
    // Points stay in the root's frame, in driving order, each with the reverse flag of the leg
    // that ends there.
    for (const RouteStep& s : level.route) route.points.push_back({{s.at.x, surfaceHeight(level, s.at), s.at.y}, s.reverse});
}

}  // namespace

void buildLevel(Engine&, const LevelData& level, GameObject& levelRoot, GameObject& spawnPoint,
                std::span<const CarSpec> parkedModels) {
    const LevelPalette& look = paletteOf(level.mode);
    buildGround(level, levelRoot, look);
    buildRim(level, levelRoot, look);
    paintLevel(level, levelRoot, look);
    buildFinish(level, levelRoot, look);
    buildDecks(level, levelRoot, look);
    buildSolids(level, levelRoot, look);
    buildParkedCars(level, levelRoot, parkedModels);
    buildLevelProps(level, levelRoot, look);
    buildRoute(level, levelRoot);
    // The spawn point is in the level root's frame, like everything else.
    const glm::mat4 toWorld = levelRoot.transform().localToWorld();
    spawnPoint.transform().setPosition(glm::vec3(toWorld * glm::vec4(level.spawn.at.x, surfaceHeight(level, level.spawn.at), level.spawn.at.y, 1)));
    // The root's rotation goes on the left, so the spawn yaw is applied first, within the root's
    // frame, and still holds when the root itself is turned.
    spawnPoint.transform().setRotation(levelRoot.transform().rotation() *
                                       glm::angleAxis(glm::radians(level.spawn.yaw), glm::vec3(0, 1, 0)));
}

}  // namespace scenes
