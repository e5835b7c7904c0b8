#include "scenes/buspark/levels/level_solids.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/levels/level_footprints.h"
#include "content/levels/level_surface.h"
#include "platform/physics/physics_components.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/scene_render.h"
#include "scenes/kit/mesh_cache.h"

namespace scenes {

using namespace platform;

namespace {

constexpr float kStorey = 3.2f;  // metres per floor of a building
// Light props a car knocks over, kg: a rubber cone, a hollow plastic barrier.
constexpr float kConeMass = 4.0f;
constexpr float kBarrierMassPerMetre = 9.0f;

glm::mat4 at(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

std::shared_ptr<const MeshData> coneMesh(const LevelPalette& look) {
    using namespace size;
    const glm::vec4 c = look.cone, b = look.barrierB;
    return sharedMesh(meshKey("cone", {c.r, c.g, c.b, b.r, b.g, b.b}), [&] {
    MeshData m;
    m.append(makeBox({kCone, 0.05f, kCone}), at({0, 0.025f, 0}), look.cone * glm::vec4(0.8f, 0.8f, 0.8f, 1));
    m.append(makeFrustum(kCone * 0.45f, 0.04f, kConeHeight - 0.05f, 12, Shading::Smooth), at({0, 0.05f + (kConeHeight - 0.05f) / 2, 0}),
             look.cone);
    // A reflective band round the middle.
    m.append(makeFrustum(0.15f, 0.12f, 0.12f, 12, Shading::Smooth), at({0, 0.42f, 0}), look.barrierB);
    return m;
    });
}

std::shared_ptr<const MeshData> barrierMesh(float length, const LevelPalette& look) {
    using namespace size;
    const glm::vec4 a = look.barrierA, b = look.barrierB;
    return sharedMesh(meshKey("barrier", {length, a.r, a.g, a.b, b.r, b.g, b.b}), [&] {
    MeshData m;
    // Alternating coloured blocks about a metre long, end to end.
    const int blocks = std::max(1, int(std::round(length)));
    const float block = length / float(blocks);
    for (int i = 0; i < blocks; ++i)
        m.append(makeBevelledBox({kBarrierWidth, kBarrierHeight, block - 0.04f}, 0.06f),
                 at({0, kBarrierHeight / 2, -length / 2 + block * (float(i) + 0.5f)}), i % 2 ? look.barrierB : look.barrierA);
    return m;
    });
}

std::shared_ptr<const MeshData> buildingMesh(glm::vec3 size, glm::vec4 colour, const LevelPalette& look) {
    const float w = size.x, d = size.y, h = size.z;
    const glm::vec4 win = look.windows;
    return sharedMesh(meshKey("building", {w, d, h, colour.r, colour.g, colour.b, win.r, win.g, win.b}), [&] {
    MeshData m;
    m.append(makeBox({w, h, d}), at({0, h / 2, 0}), colour);
    // Window bands a little proud of the walls, one per storey, and a parapet on the roof.
    for (float y = kStorey * 0.55f; y + 0.6f < h; y += kStorey)
        m.append(makeBox({w + 0.06f, 1.2f, d + 0.06f}), at({0, y, 0}), look.windows);
    m.append(makeBox({w + 0.3f, 0.35f, d + 0.3f}), at({0, h + 0.17f, 0}), colour * glm::vec4(0.8f, 0.8f, 0.8f, 1));
    return m;
    });
}

// Makes `o` (an upright obstacle standing on its base) a light body a car knocks over: its origin,
// which is the body's centre of mass, raised `com` metres above the base, the collider and the
// look lowered to match, so that a bump high on it tips it rather than shoving it along.
void topplable(GameObject& o, std::shared_ptr<const MeshData> look, float mass, float com) {
    auto* box = o.getComponent<BoxCollider>();
    box->setCentre(box->centre() - glm::vec3(0, com, 0));
    o.transform().setLocalPosition(o.transform().localPosition() + glm::vec3(0, com, 0));
    meshChild(o, "Look", std::move(look), glm::vec4(1), {0, -com, 0});
    o.addComponent<Rigidbody>().mass = mass;
}

}  // namespace

GameObject& obstacle(GameObject& parent, const std::string& name, glm::vec3 size) {
    GameObject& o = parent.createChild(name);
    o.setTag(kObstaclesTag);
    auto& box = o.addComponent<BoxCollider>();
    box.size = size;
    box.setCentre({0, size.y / 2, 0});
    return o;
}

void buildSolids(const LevelData& level, GameObject& root, const LevelPalette& look) {
    using namespace size;
    auto cone = coneMesh(look);
    for (const Cone& c : level.cones) {
        GameObject& o = obstacle(root, "Cone", {kCone, kConeHeight, kCone});
        placeOnGround(o, c.at, 0, surfaceHeight(level, c.at));
        topplable(o, cone, kConeMass, kConeHeight * 0.5f);
    }
    for (const Barrier& b : level.barriers) {
        GameObject& o = obstacle(root, "Barrier", {kBarrierWidth, kBarrierHeight, b.length});
        placeOnGround(o, b.pose.at, b.pose.yaw, surfaceHeight(level, b.pose.at));
        topplable(o, barrierMesh(b.length, look), kBarrierMassPerMetre * b.length, kBarrierHeight * 0.4f);
    }
    for (const Wall& w : level.walls) {
        const glm::vec2 d = w.to - w.from;
        const float length = glm::length(d) + kWallThickness;  // the ends close the corners
        GameObject& o = obstacle(root, "Wall", {kWallThickness, kWallHeight, length});
        const glm::vec2 middle = (w.from + w.to) * 0.5f;
        placeOnGround(o, middle, glm::degrees(std::atan2(d.x, d.y)), surfaceHeight(level, middle));
        const glm::vec4 c = look.wall;
        o.addComponent<MeshRenderer>().mesh = sharedMesh(meshKey("wall", {length, c.r, c.g, c.b}), [&] {
            MeshData m;
            m.append(makeBox({kWallThickness, kWallHeight, length}), at({0, kWallHeight / 2, 0}), look.wall);
            m.append(makeBox({kWallThickness + 0.08f, 0.12f, length + 0.08f}), at({0, kWallHeight + 0.06f, 0}),
                     look.wall * glm::vec4(0.82f, 0.82f, 0.82f, 1));
            return m;
        });
    }
    for (size_t i = 0; i < level.buildings.size(); ++i) {
        const Building& b = level.buildings[i];
        GameObject& o = obstacle(root, "Building", {b.size.x, b.size.z, b.size.y});
        placeOnGround(o, b.at, 0, surfaceHeight(level, b.at));
        o.addComponent<MeshRenderer>().mesh = buildingMesh(b.size, look.buildings[i % look.buildings.size()], look);
    }
}

}  // namespace scenes
