#pragma once
// Private to render/: the GPU side of a Renderer3D (programs, uniform locations, the mesh table,
// the queued draws, the instance stream, the shadow maps) shared by its source files.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/edge_smoothing.h"
#include "platform/render/gl_program.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/renderer_3d.h"
#include "platform/render/shadow_map.h"

namespace platform {

/// How a scene program looks the sun's shadow up.
enum class ShadowLookup { None = 0, Hard = 1, Soft = 2 };

/// A lit scene program (with or without texture, with one of the shadow lookups) and its
/// uniforms. Each variant leaves out the work it does not need: a software rasteriser runs
/// every instruction of a fragment shader, needed or not.
struct SceneProgram {
    std::unique_ptr<gl::Program> program;
    GLint viewProjection, sunToward, sunColour, ambientSky, ambientGround, cameraPosition,
        lightViewProjection, normalOffset, shadowMap, shadow, albedo, fogColour, fog, viewDepth;

    /// Compiles the scene shaders for the variant.
    static Created<SceneProgram> build(bool textured, ShadowLookup shadows);
    /// Index of a variant in SceneResources::scene.
    static std::size_t index(bool textured, ShadowLookup shadows) {
        return static_cast<std::size_t>(shadows) * 2 + (textured ? 1 : 0);
    }
};

/// Uniform locations of the sky program.
struct SkyUniforms {
    GLint inverseViewProjection, cameraPosition, zenith, horizon, below, sunToward, glow;
};

/// One draw as queued by Renderer3D::draw.
struct QueuedDraw {
    std::uint32_t slot;
    unsigned int texture;  // GL name; 0 = untextured
    glm::mat4 model;
    glm::vec4 colour;
    bool castsShadow;
    bool distant;   // draw the slot's distant stand-in (set while culling)
    bool shadowed;  // reaches into the shadow map's box, so it looks shadows up (set while culling)
};

/// A part of the shadow map to redraw: clear `texels` (x, y, width, height) and draw the
/// casters that reach into it, whose instance records start at `firstRecord`.
struct ShadowPatch {
    glm::ivec4 texels{0};
    std::vector<std::uint32_t> casters;
    std::size_t firstRecord = 0;
};

/// The sun's depth map, kept from frame to frame. Most of a car park stands still, so only the
/// places where a caster moved, appeared or went away are cleared and redrawn, with whatever
/// casters reach into them; the light changing (or the map's size) redraws it all.
struct ShadowCache {
    ShadowMap map;
    /// What the map was drawn with; a change means a full redraw.
    glm::mat4 lightViewProjection{0.0f};
    /// The casters in the map (mesh and transform, hashed) and the texels each covers.
    std::unordered_map<std::uint64_t, glm::ivec4> footprints;
    /// This frame's work, from planShadowPatches.
    std::vector<ShadowPatch> patches;
    /// This frame's work is the whole map.
    bool full = false;
};

struct SceneResources {
    /// One entry of the mesh table; a removed mesh's slot is reused with the next generation.
    struct Slot {
        GpuMesh mesh;
        /// What the shadow pass draws instead of `mesh`, if anything.
        std::optional<GpuMesh> shadowProxy;
        /// What is drawn instead of `mesh` from `distantFrom` metres on, if anything.
        std::optional<GpuMesh> distant;
        float distantFrom = 0.0f;
        std::uint32_t generation = 0;
        bool live = false;

        /// What the shadow pass draws (and whose bounds say where the shadow can fall).
        const GpuMesh& shadowMesh() const { return shadowProxy ? *shadowProxy : mesh; }
    };

    /// Scene programs by SceneProgram::index; like the others, null until compiled.
    std::array<std::unique_ptr<SceneProgram>, 6> scene;
    std::unique_ptr<gl::Program> depth, sky;
    SkyUniforms skyUniforms{};
    GLint depthLightViewProjection = -1;
    /// Programs compiled so far, in Renderer3D::compileNextProgram's order.
    int programsMade = 0;
    /// Why a program could not be compiled; then no more are tried and nothing is drawn.
    std::string programError;

    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<QueuedDraw> queue;

    gl::Buffer instances;
    gl::VertexArray emptyVertexArray;
    ShadowCache shadows;
    /// Anti-aliasing of the scene; null until compiled, and where the drawable is
    /// multisampled (it needs none: then `smoothingWanted` is false).
    std::unique_ptr<EdgeSmoothing> smoothing;
    bool smoothingWanted = false;
    /// The lit passes are flushed every few runs: a software rasteriser bins a whole batch of
    /// work on this thread before its threads start on any of it, so without that they wait
    /// while the props are prepared. (A tiling GPU would store and reload its tiles at each
    /// flush, so it is set only for software rasterisers.)
    bool flushInPieces = false;

    // Per-frame scratch, kept to avoid reallocating every frame.
    std::vector<InstanceRecord> records;
    std::vector<std::uint32_t> opaque, seeThrough, casters;
    std::vector<float> depthOf;

    /// The live slot that `handle` names, or null.
    const Slot* find(MeshHandle handle) const {
        if (handle.empty() || handle.slot >= slots.size()) return nullptr;
        const Slot& slot = slots[handle.slot];
        return slot.live && slot.generation == handle.generation ? &slot : nullptr;
    }

    /// Draws the queued draws `order` (their instance records start at `firstRecord`, in the
    /// same order) as one instanced call per run of equal mesh and texture. `lit` picks the
    /// scene program per run (with the `shadows` lookup for draws marked shadowed, none for the
    /// rest); otherwise the bound program stays and shadow proxies stand in for their meshes.
    /// Returns the number of calls.
    int drawRuns(std::span<const std::uint32_t> order, std::size_t firstRecord, bool lit,
                 ShadowLookup shadows);
};

/// Works out which parts of the shadow map must be redrawn for this frame's casters
/// (g.casters) under `lightViewProjection` and puts them in g.shadows.patches.
void planShadowPatches(SceneResources& g, const glm::mat4& lightViewProjection);

/// Draws the planned patches into the shadow map (their records must be streamed already).
void drawShadowPatches(SceneResources& g, FrameStats3D& stats);

}  // namespace platform
