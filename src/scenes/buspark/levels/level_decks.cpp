#include "scenes/buspark/levels/level_decks.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "content/levels/level_footprints.h"
#include "platform/physics/physics_components.h"
#include "platform/render/mesh_markings.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/scene_render.h"
#include "scenes/buspark/levels/level_solids.h"

namespace scenes {

using namespace platform;

namespace {

constexpr float kPillar = 0.5f;         // square side
constexpr float kPillarInset = 0.45f;   // from the deck's edge to a pillar's centre
constexpr float kPillarSpacing = 7.5f;  // at most, along an edge
constexpr float kKerbWidth = 0.25f, kKerbHeight = 0.15f;
constexpr float kStripeEvery = 1.6f;    // metres along a ramp's slope
constexpr float kShaftWall = 0.3f;      // thickness of the wall under a lift's edge
const std::string kGroundTag = "ground";

glm::mat4 at(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

// Pillar centres along the perimeter of a deck of `size`, in its frame.
std::vector<glm::vec2> pillarSpots(glm::vec2 size) {
    std::vector<glm::vec2> spots;
    const glm::vec2 h = glm::max(size * 0.5f - kPillarInset, glm::vec2(0.0f));
    const int nx = std::max(1, int(std::ceil(2 * h.x / kPillarSpacing)));
    const int nz = std::max(1, int(std::ceil(2 * h.y / kPillarSpacing)));
    for (int i = 0; i <= nx; ++i)
        for (float z : {-h.y, h.y}) spots.push_back({-h.x + 2 * h.x * float(i) / float(nx), z});
    for (int i = 1; i < nz; ++i)
        for (float x : {-h.x, h.x}) spots.push_back({x, -h.y + 2 * h.y * float(i) / float(nz)});
    return spots;
}

// Under the edge of `deck` that `lift` stands against, a wall as wide as the lift: in the deck's
// frame, its centre and (width along x, depth along z). Nothing when the lift is not beside it.
std::optional<std::pair<glm::vec2, glm::vec2>> shaftWall(const Deck& deck, const Lift& lift) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    const glm::vec2 across = rightOf(lift.deck.pose.yaw) * lift.deck.size.x * 0.5f;
    const glm::vec2 along = headingOf(lift.deck.pose.yaw) * lift.deck.size.y * 0.5f;
    for (float a : {-1.0f, 1.0f})
        for (float b : {-1.0f, 1.0f}) {
            const glm::vec2 c = lift.deck.pose.at + across * a + along * b - deck.at;
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
    const glm::vec2 h = deck.size * 0.5f;
    const float reach = 0.2f, t = kShaftWall;
    const float x0 = std::max(lo.x, -h.x), x1 = std::min(hi.x, h.x), z0 = std::max(lo.y, -h.y), z1 = std::min(hi.y, h.y);
    using Wall = std::pair<glm::vec2, glm::vec2>;
    if (x1 > x0 && std::abs(lo.y - h.y) < reach) return Wall{{(x0 + x1) / 2, h.y - t / 2}, {x1 - x0, t}};
    if (x1 > x0 && std::abs(hi.y + h.y) < reach) return Wall{{(x0 + x1) / 2, -h.y + t / 2}, {x1 - x0, t}};
    if (z1 > z0 && std::abs(lo.x - h.x) < reach) return Wall{{h.x - t / 2, (z0 + z1) / 2}, {t, z1 - z0}};
    if (z1 > z0 && std::abs(hi.x + h.x) < reach) return Wall{{-h.x + t / 2, (z0 + z1) / 2}, {t, z1 - z0}};
    return std::nullopt;
}

void deck(GameObject& root, const LevelData& level, const Deck& d, const LevelPalette& look) {
    GameObject& o = root.createChild("Deck");
    o.setTag(kGroundTag);
    o.transform().setLocalPosition({d.at.x, d.height, d.at.y});
    auto& slab = o.addComponent<BoxCollider>();
    slab.size = {d.size.x, kDeckSlab, d.size.y};
    slab.setCentre({0, -kDeckSlab / 2, 0});
    MeshData m;
    m.append(makeBox({d.size.x, kDeckSlab, d.size.y}), at({0, -kDeckSlab / 2, 0}), look.deck);
    // A painted band round the slab's edge and a line inside it on the floor.
    m.append(makeBox({d.size.x + 0.04f, 0.12f, d.size.y + 0.04f}), at({0, -0.14f, 0}), look.barrierA);
    PaintStyle line;
    line.colour = look.paint;
    line.lineWidth = 0.16f;
    line.lift = 0.01f;
    m.append(makeBayOutline(d.size - glm::vec2(0.9f), false, line));
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = std::make_shared<MeshData>(std::move(m));
    // The pillars carry the slab down to the ground.
    const float tall = d.height - kDeckSlab;
    if (tall <= 0.05f) return;
    auto pillar = std::make_shared<MeshData>(makeBox({kPillar, tall, kPillar}));
    for (glm::vec2 p : pillarSpots(d.size)) {
        GameObject& post = obstacle(o, "Pillar", {kPillar, tall, kPillar});
        post.transform().setLocalPosition({p.x, -d.height, p.y});
        meshChild(post, "Mesh", pillar, look.pillar, {0, tall / 2, 0});
    }
    for (const Lift& l : level.lifts)
        if (auto wall = shaftWall(d, l)) {
            GameObject& w = o.createChild("ShaftWall");
            w.transform().setLocalPosition({wall->first.x, -d.height, wall->first.y});
            auto& box = w.addComponent<BoxCollider>();
            box.size = {wall->second.x, tall, wall->second.y};
            box.setCentre({0, tall / 2, 0});
            meshChild(w, "Mesh", std::make_shared<MeshData>(makeBox({wall->second.x, tall, wall->second.y})), look.pillar,
                      {0, tall / 2, 0});
        }
}

void ramp(GameObject& root, const Ramp& r, const LevelPalette& look) {
    const float slope = std::atan2(r.height, r.size.y);
    const float run = std::hypot(r.size.y, r.height);
    const float w = r.size.x;
    // The body under the slope, upright; its high end faces along the ramp's heading.
    GameObject& body = meshChild(root, "RampBody", std::make_shared<MeshData>(makeWedge({w, r.height, r.size.y})), look.deck,
                                 {r.pose.at.x, r.height / 2, r.pose.at.y});
    body.transform().setLocalEulerAngles({0, r.pose.yaw + 180.0f, 0});
    // The drivable slope: a tilted frame whose origin is the middle of the surface, +z up the
    // slope. Its collider reaches below the ground all along, so nothing drives in under it.
    GameObject& o = root.createChild("Ramp");
    o.setTag(kGroundTag);
    o.transform().setLocalPosition({r.pose.at.x, r.height / 2, r.pose.at.y});
    o.transform().setLocalRotation(glm::angleAxis(glm::radians(r.pose.yaw), glm::vec3(0, 1, 0)) *
                                   glm::angleAxis(-slope, glm::vec3(1, 0, 0)));
    const float depth = r.height / std::cos(slope) + 0.3f;
    auto& solid = o.addComponent<BoxCollider>();
    solid.size = {w, depth, run};
    solid.setCentre({0, -depth / 2, 0});
    MeshData marks;
    for (float z = -run / 2 + kStripeEvery; z < run / 2 - 0.5f; z += kStripeEvery)
        marks.append(makeBox({w - 2 * kKerbWidth - 0.5f, 0.02f, 0.35f}), at({0, 0.005f, z}), look.rampStripe);
    auto& paint = o.addComponent<MeshRenderer>();
    paint.mesh = std::make_shared<MeshData>(std::move(marks));
    paint.castShadows = false;
    // Low kerbs inside the ramp's width along both sides.
    auto kerb = std::make_shared<MeshData>(makeBox({kKerbWidth, kKerbHeight, run}));
    for (float side : {-1.0f, 1.0f}) {
        GameObject& k = meshChild(o, "Kerb", kerb, look.kerb, {side * (w / 2 - kKerbWidth / 2), kKerbHeight / 2, 0});
        k.addComponent<BoxCollider>().size = {kKerbWidth, kKerbHeight, run};
    }
}

}  // namespace

void buildDecks(const LevelData& level, GameObject& root, const LevelPalette& look) {
    for (const Deck& d : level.decks) deck(root, level, d, look);
    for (const Ramp& r : level.ramps) ramp(root, r, look);
}

}  // namespace scenes
