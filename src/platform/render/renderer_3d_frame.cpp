// Renderer3D::endFrame: the frame's passes, in order.

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/render/renderer_3d.h"
#include "platform/render/renderer_3d_resources.h"
#include "platform/render/view_frustum.h"

namespace platform {
namespace {

// Alpha at or above this is drawn opaque.
constexpr float kOpaqueAlpha = 0.999f;
// How far beyond the shadowed sphere, towards the sun, casters still throw shadows into it.
constexpr float kCasterReach = 60.0f;
// A shadow map fitted to the view covers from this many metres under the eye up to its height.
constexpr float kShadowedBelowEye = 8.0f;
// Instanced calls between flushes where the lit passes are flushed in pieces: measured on
// llvmpipe's threads, 12 took about 2 ms off a 17 ms frame of modern 19, 6 or 8 cost more in
// hand-overs than they won.
constexpr int kRunsPerFlush = 12;

float largestScale(const glm::mat4& model) {
    return std::sqrt(std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                               glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                               glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))}));
}

int shadowMapSide(int asked) {
    int side = 256;
    while (side < std::min(asked, 4096)) side *= 2;
    return side;
}

}  // namespace

int SceneResources::drawRuns(std::span<const std::uint32_t> order, std::size_t firstRecord, bool lit,
                             ShadowLookup shadows) {
    int calls = 0;
    const gl::Program* bound = nullptr;
    for (std::size_t start = 0; start < order.size();) {
        const QueuedDraw& head = queue[order[start]];
        std::size_t end = start + 1;
        while (end < order.size() && queue[order[end]].slot == head.slot &&
               (!lit ||
                (queue[order[end]].texture == head.texture && queue[order[end]].distant == head.distant &&
                 queue[order[end]].shadowed == head.shadowed))) {
            ++end;
        }
        const Slot& slot = slots[head.slot];
        const GpuMesh& mesh = !lit ? slot.shadowMesh() : (head.distant ? *slot.distant : slot.mesh);
        glBindVertexArray(mesh.vertexArray.get());
        bindInstances(instances.get(), firstRecord + start);
        if (lit) {
            const ShadowLookup lookup = head.shadowed ? shadows : ShadowLookup::None;
            const gl::Program* wanted = scene[SceneProgram::index(head.texture != 0, lookup)]->program.get();
            if (wanted != bound) wanted->use();
            bound = wanted;
            if (head.texture != 0) glBindTexture(GL_TEXTURE_2D, head.texture);
        }
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(end - start));
        ++calls;
        if (lit && flushInPieces && calls % kRunsPerFlush == 0) glFlush();
        start = end;
    }
    return calls;
}

void Renderer3D::endFrame() {
    SceneResources& g = *gpu_;
    if (drawableSize_.x <= 0 || drawableSize_.y <= 0) {
        g.queue.clear();
        return;
    }
    if (!programsReady()) return;
    const Environment& env = environment_;
    const float aspect = static_cast<float>(drawableSize_.x) / static_cast<float>(drawableSize_.y);
    const glm::mat4 viewProjection = camera_.projection(aspect) * camera_.view;
    const glm::vec3 eye = camera_.position();
    const float sunLength = glm::length(env.sun.direction);
    const glm::vec3 sunToward =
        sunLength > 1e-6f ? -env.sun.direction / sunLength : glm::vec3(0.0f, 1.0f, 0.0f);

    // Shadow set-up: maps that cannot be made this frame mean no shadows, not a broken frame.
    const int mapSide = shadowMapSide(env.shadow.mapSize);
    const float nearZ = camera_.clippedNear(), farZ = camera_.clippedFar();
    const ShadowArea area =
        env.shadow.viewDistance > 0.0f
            ? fitViewShadowArea(glm::inverse(viewProjection), eye, nearZ, farZ, env.shadow.viewDistance,
                                kShadowedBelowEye)
            : ShadowArea{env.shadow.focus, std::max(env.shadow.radius, 0.5f)};
    const int oldSide = g.shadows.map.size();
    bool shadows = env.shadow.enabled && env.shadow.strength > 0.0f && g.shadows.map.resize(mapSide).ok();
    const glm::mat4 lightViewProjection =
        fitSunShadow(env.sun.direction, area.centre, area.radius, mapSide, kCasterReach);
    // A shadow-map texel in metres (the map spans its fitted box), and how far the lookup moves
    // off a surface: past the texels the filter reads, so a surface never shadows itself.
    const float texelMetres = 2.0f / glm::length(glm::vec3(lightViewProjection[0][0], lightViewProjection[1][0],
                                                           lightViewProjection[2][0])) /
                              static_cast<float>(mapSide);
    const float softness = std::max(env.shadow.softness, 0.0f);
    const float normalOffset = texelMetres * (1.0f + 0.5f * softness);

    // Phase 1: cull against the view (and the light's box for casters) and split by pass.
    const ViewFrustum view(viewProjection);
    const ViewFrustum light(lightViewProjection);
    g.opaque.clear();
    g.seeThrough.clear();
    g.casters.clear();
    g.depthOf.assign(g.queue.size(), 0.0f);
    for (std::uint32_t i = 0; i < g.queue.size(); ++i) {
        QueuedDraw& d = g.queue[i];
        const SceneResources::Slot& slot = g.slots[d.slot];
        const GpuMesh& mesh = slot.mesh;
        const glm::vec3 centre(d.model * glm::vec4(mesh.centre, 1.0f));
        const float scale = largestScale(d.model);
        const float radius = mesh.radius * scale;
        const bool opaque = d.colour.a >= kOpaqueAlpha;
        if (shadows && opaque && d.castsShadow) {
            const GpuMesh& caster = slot.shadowMesh();
            const glm::vec3 casterCentre(d.model * glm::vec4(caster.centre, 1.0f));
            if (light.touches(casterCentre, caster.radius * scale)) g.casters.push_back(i);
        }
        if (!view.touches(centre, radius)) {
            ++stats_.culled;
            continue;
        }
        g.depthOf[i] = glm::dot(centre - eye, centre - eye);
        d.distant = slot.distant.has_value() && g.depthOf[i] >= slot.distantFrom * slot.distantFrom;
        // Outside the map's box the lookup finds full sun anyway: skip its cost there.
        d.shadowed = shadows && light.touches(centre, radius);
        (opaque ? g.opaque : g.seeThrough).push_back(i);
    }
    shadows = shadows && !g.casters.empty();
    // A new map holds nothing, and one not kept up to date this frame holds the past.
    if (!shadows || g.shadows.map.size() != oldSide) g.shadows.lightViewProjection = glm::mat4(0.0f);

    // Phase 2: order draws so that equal meshes sit together (instanced runs), receive-only
    // meshes (ground, paint) last so the props on them fill the depth buffer first, see-through
    // ones far to near so they blend correctly; and plan which parts of the shadow map to redraw.
    auto byMesh = [&](std::uint32_t a, std::uint32_t b) {
        const QueuedDraw& x = g.queue[a];
        const QueuedDraw& y = g.queue[b];
        return std::make_tuple(!x.castsShadow, x.texture, x.slot, x.distant, x.shadowed) <
               std::make_tuple(!y.castsShadow, y.texture, y.slot, y.distant, y.shadowed);
    };
    std::sort(g.opaque.begin(), g.opaque.end(), byMesh);
    std::stable_sort(g.seeThrough.begin(), g.seeThrough.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return g.depthOf[a] > g.depthOf[b]; });
    if (shadows) planShadowPatches(g, lightViewProjection);

    // Phase 3: stream one instance record per draw: opaque, see-through, then each shadow patch's.
    g.records.clear();
    auto stream = [&](const std::vector<std::uint32_t>& list) {
        for (std::uint32_t i : list) {
            const QueuedDraw& d = g.queue[i];
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(d.model)));
            g.records.push_back({d.model, normalMatrix[0], normalMatrix[1], normalMatrix[2], d.colour});
        }
    };
    stream(g.opaque);
    stream(g.seeThrough);
    if (shadows) {
        for (ShadowPatch& patch : g.shadows.patches) {
            patch.firstRecord = g.records.size();
            stream(patch.casters);
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, g.instances.get());
    // Re-specifying the store each frame lets the driver hand out fresh memory instead of waiting.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.records.size() * sizeof(InstanceRecord)),
                 g.records.data(), GL_STREAM_DRAW);
    const std::size_t firstSeeThrough = g.opaque.size();

    // Phase 4: the sun's depth map.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    if (shadows) drawShadowPatches(g, stats_);

    // Phase 5: opaque meshes, lit; without multisampling, into the image that is smoothed last.
    stats_.edgesSmoothed = g.smoothing && g.smoothing->bindTarget(drawableSize_).ok();
    if (!stats_.edgesSmoothed) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableSize_.x, drawableSize_.y);
    glClearColor(env.sky.horizon.r, env.sky.horizon.g, env.sky.horizon.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    const float fogSpan = env.fog.end - env.fog.start;
    for (const std::unique_ptr<SceneProgram>& scene : g.scene) {
        scene->program->use();
        gl::Program::set(scene->viewProjection, viewProjection);
        gl::Program::set(scene->sunToward, sunToward);
        gl::Program::set(scene->sunColour, env.sun.colour * std::max(env.sun.intensity, 0.0f));
        gl::Program::set(scene->ambientSky, env.ambient.sky * std::max(env.ambient.intensity, 0.0f));
        gl::Program::set(scene->ambientGround, env.ambient.ground * std::max(env.ambient.intensity, 0.0f));
        gl::Program::set(scene->cameraPosition, eye);
        gl::Program::set(scene->lightViewProjection, lightViewProjection);
        gl::Program::set(scene->normalOffset, normalOffset);
        gl::Program::set(scene->shadowMap, 1);
        gl::Program::set(scene->shadow, glm::vec4(std::clamp(env.shadow.strength, 0.0f, 1.0f),
                                                  1.0f / static_cast<float>(mapSide),
                                                  softness, 0.0f));
        gl::Program::set(scene->albedo, 0);
        gl::Program::set(scene->fogColour, env.sky.horizon);
        gl::Program::set(scene->fog, glm::vec2(env.fog.start, fogSpan > 0.0f ? 1.0f / fogSpan : 0.0f));
        gl::Program::set(scene->viewDepth, glm::vec3(nearZ * farZ, farZ, farZ - nearZ));
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? g.shadows.map.texture() : 0);
    glActiveTexture(GL_TEXTURE0);
    // Up to a texel of softness one bilinear compare gives; more takes four.
    const ShadowLookup lookup = !shadows
                                    ? ShadowLookup::None
                                    : (softness > 1.0f ? ShadowLookup::Soft : ShadowLookup::Hard);
    stats_.batches = g.drawRuns(g.opaque, 0, true, lookup);

    // Phase 6: the sky, only where nothing was drawn (it sits at the far plane).
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    g.sky->use();
    const SkyUniforms& s = g.skyUniforms;
    gl::Program::set(s.inverseViewProjection, glm::inverse(viewProjection));
    gl::Program::set(s.cameraPosition, eye);
    gl::Program::set(s.zenith, env.sky.zenith);
    gl::Program::set(s.horizon, env.sky.horizon);
    gl::Program::set(s.below, env.sky.below);
    gl::Program::set(s.sunToward, sunToward);
    gl::Program::set(s.glow, env.sun.colour * std::clamp(env.sky.sunGlow, 0.0f, 1.0f));
    glBindVertexArray(g.emptyVertexArray.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);

    // Phase 7: see-through meshes over everything, far to near, not writing depth.
    if (!g.seeThrough.empty()) {
        glDepthFunc(GL_LESS);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        stats_.batches += g.drawRuns(g.seeThrough, firstSeeThrough, true, lookup);
    }

    // Phase 8: the smoothed image onto the drawable.
    if (stats_.edgesSmoothed) {
        g.smoothing->resolve(g.emptyVertexArray.get());
        glEnable(GL_DEPTH_TEST);
    }

    // Leave the state the 2D pass and other GL users expect.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    // Start the GPU on the frame now: on a software rasteriser its threads then draw while this
    // one goes on to the UI.
    glFlush();
    g.queue.clear();
}

}  // namespace platform
