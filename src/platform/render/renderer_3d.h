#pragma once
// The 3D scene renderer. Meshes are uploaded once and drawn any number of times per frame, each
// draw with its own transform and colour. A frame is:
//   beginFrame(camera, environment, drawable size) -> draw(...) x N -> endFrame()
// endFrame culls, sorts by mesh and texture, and renders: the sun's shadow map (kept between
// frames and redrawn only where casters moved), opaque meshes (instanced, one call per mesh and
// texture, distant stand-ins far away), the sky, then see-through meshes back to front; on a
// drawable without multisampling, all of it into an offscreen image that an anti-aliasing pass
// then copies onto the drawable.
// Lighting: colours are used as picked (display space), lit per vertex (the meshes are
// flat-shaded low-poly), with per-pixel shadow and fog.
// Needs the GraphicsContext it was created in to be current; destroy it before the context.

#include <cstdint>
#include <memory>
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/camera.h"
#include "platform/render/environment.h"
#include "platform/render/mesh_data.h"
#include "platform/render/mesh_handle.h"
#include "platform/render/render_result.h"

namespace platform {

class Texture;
struct SceneResources;

/// Per-draw choices beyond transform and colour.
struct DrawOptions {
    /// The mesh throws a shadow. Turn it off for ground, paint and decals: that saves time, and
    /// such receive-only meshes are drawn after the rest, so the props on them hide most of
    /// their pixels before they are shaded.
    bool castsShadow = true;
    /// Texture multiplied into the colour at the mesh's uv; null = none. Must stay alive until
    /// endFrame.
    const Texture* texture = nullptr;
};

/// Simpler stand-ins for a mesh, where the eye would not tell the difference. Each one costs
/// less to draw: on a software rasteriser the frame time follows the triangle count.
struct MeshExtras {
    /// Drawn into the shadow map instead of the mesh (e.g. a box for a bevelled car body), or
    /// null for the mesh itself. Must occupy the same place.
    const MeshData* shadowProxy = nullptr;
    /// Drawn instead of the mesh from `distantFrom` on (e.g. a plain box for a bevelled one),
    /// or null to always draw the mesh.
    const MeshData* distant = nullptr;
    /// Distance from the camera to the mesh's centre, metres, from which `distant` is drawn.
    float distantFrom = 30.0f;
};

/// The result of addMesh: a handle, or why the mesh was refused (then the handle is empty).
struct MeshUpload {
    /// The new mesh; empty on failure.
    MeshHandle mesh;
    /// Empty on success; otherwise one line saying what is wrong with the mesh data.
    std::string error;
};

/// Counts from the last endFrame, for profiling and tests.
struct FrameStats3D {
    /// Draw calls made by the caller.
    int submitted = 0;
    /// Draws of empty or stale handles, or with a degenerate transform (not drawn).
    int rejected = 0;
    /// Draws outside the camera's view (not drawn in the main pass).
    int culled = 0;
    /// Instanced GL draw calls in the main and see-through passes.
    int batches = 0;
    /// Draws rendered into the shadow map this frame. The map is kept between frames: only
    /// where a caster moved, appeared or went away is it redrawn, with the casters there.
    int shadowCasters = 0;
    /// Rectangles of the shadow map redrawn this frame (0 when nothing changed).
    int shadowPatches = 0;
    /// The whole shadow map was redrawn (the light, the shadowed area or too much changed).
    bool shadowMapRedrawn = false;
    /// Instanced GL draw calls in the shadow pass.
    int shadowBatches = 0;
    /// The scene went through the anti-aliasing pass (the drawable has no multisampling).
    bool edgesSmoothed = false;
    /// Empty, or why nothing was drawn: a program would not compile (the driver's message).
    std::string programError;
};

class Renderer3D {
  public:
    /// Makes the GPU buffers; the shader programs come later (see compileNextProgram). Whether
    /// the anti-aliasing pass runs follows the current context's default framebuffer.
    static Created<Renderer3D> create();

    /// Shader programs the renderer draws with: six lit variants (untextured or textured, by
    /// shadow lookup), the shadow depth, the sky and the anti-aliasing pass (a no-op to compile
    /// where the drawable is multisampled).
    static constexpr int kProgramCount = 9;
    /// Compiles the next program not compiled yet, so a loading screen can spread their cost
    /// over its frames; the first endFrame compiles whatever is still missing. Does nothing
    /// once all are compiled or one has failed; a failure carries the driver's message, and
    /// from then on frames show the sky's horizon colour only (see FrameStats3D::programError).
    RenderStatus compileNextProgram();
    ~Renderer3D();
    Renderer3D(const Renderer3D&) = delete;
    Renderer3D& operator=(const Renderer3D&) = delete;

    /// Uploads `mesh` (with the simpler stand-ins in `extras`, if any) for drawing; refuses
    /// empty meshes and indices out of range, in the mesh or a stand-in.
    MeshUpload addMesh(const MeshData& mesh, const MeshExtras& extras = {});
    /// Frees the mesh; its handle (and every copy) becomes stale. Unknown handles are ignored.
    void removeMesh(MeshHandle mesh);
    /// True while `mesh` names an uploaded mesh.
    bool hasMesh(MeshHandle mesh) const;

    /// Starts a frame seen by `camera` under `environment` into a drawable of `drawableSize`
    /// pixels (aspect comes from it). Draws queued since the last endFrame are dropped.
    void beginFrame(const Camera& camera, const Environment& environment, glm::ivec2 drawableSize);
    /// Queues `mesh` with `model` (mesh to world; may scale, also unevenly) in `colour` (sRGB 0..1;
    /// alpha < 1 draws see-through, after the opaque meshes, without a shadow).
    void draw(MeshHandle mesh, const glm::mat4& model, glm::vec4 colour, const DrawOptions& options = {});
    /// Renders the frame into the default framebuffer (the drawable); its colour and depth are
    /// overwritten. Does nothing for a zero-sized drawable.
    void endFrame();

    /// Counts from the last endFrame.
    const FrameStats3D& stats() const { return stats_; }

  private:
    Renderer3D() = default;
    // Compiles every missing program; false (and the frame cleared) when one cannot be.
    bool programsReady();

    std::unique_ptr<SceneResources> gpu_;
    Camera camera_;
    Environment environment_;
    glm::ivec2 drawableSize_{0, 0};
    FrameStats3D stats_;
};

}  // namespace platform
