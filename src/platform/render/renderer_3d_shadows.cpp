// Renderer3D's shadow pass. The depth map survives from frame to frame; each frame only the
// patches where casters changed are cleared and redrawn (with every caster reaching into them),
// which in a car park where one car moves is a few small rectangles.

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "platform/render/renderer_3d_resources.h"

namespace platform {
namespace {

// Above this many patches, or this share of the map, one full redraw is cheaper.
constexpr std::size_t kMaxPatches = 64;
constexpr float kMaxPatchShare = 0.4f;

std::uint64_t mix(std::uint64_t x) {
    // splitmix64's finaliser: spreads every input bit over the whole word.
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// Which mesh, where, to a quarter of a map texel: equal keys in consecutive frames mean "did
// not move". Nothing smaller shows in the map, and a body coming to rest creeps by fractions
// of a millimetre for seconds: keyed by its exact bytes, a long barrier doing that redrew a
// third of the map every frame. Each entry of the transform is rounded to the step that moves
// the mesh's farthest point by that quarter texel.
std::uint64_t casterKey(const SceneResources& g, const QueuedDraw& d, float metresPerTexel) {
    const GpuMesh& mesh = g.slots[d.slot].shadowMesh();
    const float step = 0.25f * metresPerTexel;
    const float linearStep = step / std::max(glm::length(mesh.centre) + mesh.radius, 1e-3f);
    std::uint64_t h = mix((static_cast<std::uint64_t>(d.slot) << 32) | g.slots[d.slot].generation);
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 3; ++row) {
            const double steps = static_cast<double>(d.model[column][row]) / (column < 3 ? linearStep : step);
            // Clamped so that any finite transform rounds to a representable count.
            h = mix(h ^ static_cast<std::uint64_t>(std::llround(std::clamp(steps, -1e15, 1e15))));
        }
    }
    return h;
}

// Texels (x, y, w, h) that a caster can darken: its bounding sphere seen from the sun.
glm::ivec4 footprint(const SceneResources& g, const QueuedDraw& d, const glm::mat4& light, int side) {
    const GpuMesh& mesh = g.slots[d.slot].shadowMesh();
    const glm::vec4 centre = light * (d.model * glm::vec4(mesh.centre, 1.0f));
    const float scale = std::sqrt(std::max({glm::dot(glm::vec3(d.model[0]), glm::vec3(d.model[0])),
                                            glm::dot(glm::vec3(d.model[1]), glm::vec3(d.model[1])),
                                            glm::dot(glm::vec3(d.model[2]), glm::vec3(d.model[2]))}));
    // The light's projection is orthographic and rigid: one scale for both axes.
    const float ndcPerMetre = glm::length(glm::vec3(light[0][0], light[1][0], light[2][0]));
    const float half = static_cast<float>(side) * 0.5f;
    const glm::vec2 middle = (glm::vec2(centre) + 1.0f) * half;
    const float reach = mesh.radius * scale * ndcPerMetre * half + 2.0f;
    const glm::ivec2 low =
        glm::clamp(glm::ivec2(glm::floor(middle - reach)), glm::ivec2(0), glm::ivec2(side));
    const glm::ivec2 high =
        glm::clamp(glm::ivec2(glm::ceil(middle + reach)), glm::ivec2(0), glm::ivec2(side));
    return {low, high - low};
}

bool overlaps(const glm::ivec4& a, const glm::ivec4& b) {
    return a.x <= b.x + b.z && b.x <= a.x + a.z && a.y <= b.y + b.w && b.y <= a.y + a.w;
}

glm::ivec4 joined(const glm::ivec4& a, const glm::ivec4& b) {
    const glm::ivec2 low = glm::min(glm::ivec2(a), glm::ivec2(b));
    const glm::ivec2 high =
        glm::max(glm::ivec2(a) + glm::ivec2(a.z, a.w), glm::ivec2(b) + glm::ivec2(b.z, b.w));
    return {low, high - low};
}

}  // namespace

void planShadowPatches(SceneResources& g, const glm::mat4& lightViewProjection) {
    ShadowCache& cache = g.shadows;
    const int side = cache.map.size();
    cache.patches.clear();

    const float metresPerTexel =
        2.0f / glm::length(glm::vec3(lightViewProjection[0][0], lightViewProjection[1][0], lightViewProjection[2][0])) /
        static_cast<float>(side);
    std::unordered_map<std::uint64_t, glm::ivec4> current;
    std::vector<glm::ivec4> casterTexels;
    casterTexels.reserve(g.casters.size());
    for (std::uint32_t i : g.casters) {
        casterTexels.push_back(footprint(g, g.queue[i], lightViewProjection, side));
        current.emplace(casterKey(g, g.queue[i], metresPerTexel), casterTexels.back());
    }

    // Dirty places: where casters went from, and where new (or moved) ones are now.
    std::vector<glm::ivec4> dirty;
    cache.full = cache.lightViewProjection != lightViewProjection;
    if (!cache.full) {
        for (const auto& [key, texels] : cache.footprints) {
            if (current.count(key) == 0) dirty.push_back(texels);
        }
        for (const auto& [key, texels] : current) {
            if (cache.footprints.count(key) == 0) dirty.push_back(texels);
        }
        // Merge overlapping patches until none overlap, so no texel is drawn twice.
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t a = 0; a < dirty.size() && !merged; ++a) {
                for (std::size_t b = a + 1; b < dirty.size() && !merged; ++b) {
                    if (!overlaps(dirty[a], dirty[b])) continue;
                    dirty[a] = joined(dirty[a], dirty[b]);
                    dirty.erase(dirty.begin() + static_cast<std::ptrdiff_t>(b));
                    merged = true;
                }
            }
        }
        float area = 0.0f;
        for (const glm::ivec4& d : dirty) area += static_cast<float>(d.z) * static_cast<float>(d.w);
        cache.full = dirty.size() > kMaxPatches || area > kMaxPatchShare * static_cast<float>(side) * side;
    }
    if (cache.full) dirty.assign(1, glm::ivec4(0, 0, side, side));

    for (const glm::ivec4& texels : dirty) {
        ShadowPatch patch;
        patch.texels = texels;
        for (std::size_t c = 0; c < g.casters.size(); ++c) {
            if (overlaps(texels, casterTexels[c])) patch.casters.push_back(g.casters[c]);
        }
        std::sort(patch.casters.begin(), patch.casters.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return g.queue[a].slot < g.queue[b].slot; });
        cache.patches.push_back(std::move(patch));
    }
    cache.footprints = std::move(current);
    cache.lightViewProjection = lightViewProjection;
}

void drawShadowPatches(SceneResources& g, FrameStats3D& stats) {
    ShadowCache& cache = g.shadows;
    if (cache.patches.empty()) return;
    cache.map.bindForDrawing();
    g.depth->use();
    gl::Program::set(g.depthLightViewProjection, cache.lightViewProjection);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glEnable(GL_SCISSOR_TEST);
    for (const ShadowPatch& patch : cache.patches) {
        glScissor(patch.texels.x, patch.texels.y, patch.texels.z, patch.texels.w);
        glClear(GL_DEPTH_BUFFER_BIT);
        stats.shadowBatches += g.drawRuns(patch.casters, patch.firstRecord, false, ShadowLookup::None);
        stats.shadowCasters += static_cast<int>(patch.casters.size());
    }
    stats.shadowPatches = static_cast<int>(cache.patches.size());
    stats.shadowMapRedrawn = cache.full;
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace platform
