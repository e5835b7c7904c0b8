#include "scenes/buspark/levels/level_rim.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh_shapes.h"
#include "platform/render/scene_render.h"
#include "scenes/buspark/levels/level_solids.h"

namespace scenes {

using namespace platform;

namespace {

constexpr float kKerbWidth = 0.35f;
constexpr glm::vec4 kRailing{0.22f, 0.3f, 0.28f, 1};  // painted steel, dark green-grey

glm::mat4 at(glm::vec3 p) {
    return glm::translate(glm::mat4(1.0f), p);
}

// One side of the rim: a strip `length` long along local x, its inner face at z = 0, facing -z.
struct Side {
    glm::vec3 centre;  // where the inner face's middle is
    float yaw;         // degrees turning local x onto the side
    float length;
};

// Adds `piece` at `local` in the side's frame (x along the side, z outward), tinted `colour`.
void appendSide(MeshData& m, const Side& s, const MeshData& piece, glm::vec3 local, glm::vec4 colour) {
    const glm::mat4 frame = glm::rotate(at(s.centre), glm::radians(s.yaw), glm::vec3(0, 1, 0));
    m.append(piece, frame * at(local), colour);
}

// A strip along the whole side from the surround (`drop` below the ground) up to `top`.
void appendBase(MeshData& m, const Side& s, float top, float drop, glm::vec4 colour) {
    const float depth = top + drop;
    appendSide(m, s, makeBox({s.length + 2 * kKerbWidth, depth, kKerbWidth}),
               {0, top - depth / 2, kKerbWidth / 2}, colour);
}

// A kerb stone 0.22 m high and a steel railing on it: posts about every 2.5 m, two rails.
void cityRim(MeshData& m, const Side& s, const LevelPalette& look) {
    constexpr float kTop = 0.22f, kRail = kKerbWidth * 0.55f;
    appendBase(m, s, kTop, look.surroundDrop, look.kerb);
    const int posts = std::max(2, int(std::ceil(s.length / 2.5f)) + 1);
    const MeshData post = makeBox({0.08f, 0.8f, 0.08f});
    for (int i = 0; i < posts; ++i)
        appendSide(m, s, post, {-s.length / 2 + s.length * float(i) / float(posts - 1), kTop + 0.4f, kRail},
                   kRailing);
    const MeshData rail = makeBox({s.length, 0.07f, 0.07f});
    for (float y : {0.58f, 0.99f}) appendSide(m, s, rail, {0, y, kRail}, kRailing);
}

// A concrete parapet on the quay's edge with a pale cap.
void modernRim(MeshData& m, const Side& s, const LevelPalette& look) {
    constexpr float kTop = 0.95f;
    appendBase(m, s, kTop, look.surroundDrop, look.wall * glm::vec4(0.9f, 0.9f, 0.9f, 1));
    appendSide(m, s, makeBox({s.length + 2 * kKerbWidth + 0.06f, 0.1f, kKerbWidth + 0.08f}),
               {0, kTop + 0.05f, kKerbWidth / 2}, look.kerb);
}

}  // namespace

void buildRim(const LevelData& level, GameObject& root, const LevelPalette& look) {
    const glm::vec2 g = level.ground;
    const Side sides[] = {{{0, 0, g.y / 2}, 0, g.x},
                          {{0, 0, -g.y / 2}, 180, g.x},
                          {{g.x / 2, 0, 0}, 90, g.y},
                          {{-g.x / 2, 0, 0}, -90, g.y}};
    MeshData m;
    if (!level.edgeLine) {
        // Scenery only: a low kerb where the slab ends.
        for (const Side& s : sides)
            appendSide(m, s, makeBox({s.length + 2 * kKerbWidth, 0.14f, kKerbWidth}),
                       {0, 0.07f, kKerbWidth / 2}, look.kerb);
        meshChild(root, "Kerb", std::make_shared<MeshData>(std::move(m)), glm::vec4(1));
        return;
    }
    for (const Side& s : sides) {
        if (level.mode == LevelMode::City)
            cityRim(m, s, look);
        else
            modernRim(m, s, look);
    }
    meshChild(root, "Rim", std::make_shared<MeshData>(std::move(m)), glm::vec4(1));
    // The colliders: one long box per side, its inner face on the ground's edge.
    const glm::vec3 along{g.x + 2 * kRimDepth, kRimHeight, kRimDepth}, across{kRimDepth, kRimHeight, g.y};
    const std::pair<glm::vec3, glm::vec3> boxes[] = {{{0, 0, g.y / 2 + kRimDepth / 2}, along},
                                                     {{0, 0, -g.y / 2 - kRimDepth / 2}, along},
                                                     {{g.x / 2 + kRimDepth / 2, 0, 0}, across},
                                                     {{-g.x / 2 - kRimDepth / 2, 0, 0}, across}};
    for (const auto& [centre, size] : boxes)
        obstacle(root, "RimCollider", size).transform().setLocalPosition(centre);
}

}  // namespace scenes
