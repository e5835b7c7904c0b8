#pragma once
// Rendering of scene objects: MeshRenderer (a mesh with its own colour), SceneCamera, and
// SceneLighting (sun, ambient, sky, fog) as components, and the RenderModule that draws them
// each frame through Renderer3D. The scene counts +z as forward (x right, y up); the renderer
// is right-handed, so poses and meshes are mirrored through z on the way in, which keeps x on
// the right of the screen. Mesh builders' "+Z" is therefore the scene's forward too.

#include <map>
#include <memory>

#include "platform/core/engine.h"
#include "platform/render/environment.h"
#include "platform/render/mesh_data.h"
#include "platform/render/renderer_3d.h"

namespace platform {

class GraphicsContext;

class MeshRenderer : public Component {
public:
    /// Shared mesh data; uploaded once per renderer and drawn as often as it is used.
    std::shared_ptr<const MeshData> mesh;
    /// This renderer's own material colour (sRGB 0..1; alpha < 1 is see-through).
    glm::vec4 colour{1.0f};
    bool castShadows = true;
    bool visible = true;
};

class SceneCamera : public Component {
public:
    float fieldOfView = 60.0f;  ///< vertical, degrees
    float nearClip = 0.3f;      ///< metres
    float farClip = 1000.0f;    ///< metres
};

class SceneLighting : public Component {
public:
    Environment environment;
};

/// Uploads of shared mesh data, kept while the data lives.
class MeshCache {
public:
    explicit MeshCache(Renderer3D& renderer) : renderer_(renderer) {}
    ~MeshCache();
    MeshHandle get(const std::shared_ptr<const MeshData>& mesh);
    /// Frees uploads whose data is gone.
    void prune();

private:
    struct Upload {
        std::weak_ptr<const MeshData> data;
        MeshHandle handle;
    };
    Renderer3D& renderer_;
    std::map<const MeshData*, Upload> uploads_;
};

class RenderModule : public FrameModule {
public:
    RenderModule(GraphicsContext& context, Renderer3D& renderer, MeshCache& meshes)
        : context_(context), renderer_(renderer), meshes_(meshes) {}
    FrameLayer layer() const override { return FrameLayer::Render; }
    /// Draws the scene through the main camera; without one, clears the drawable to the
    /// scene lighting's horizon colour and draws nothing in 3D.
    void render(Engine& engine) override;

    /// The camera that draws: the first active SceneCamera on an object tagged "MainCamera",
    /// else the first active SceneCamera.
    static SceneCamera* mainCamera(Engine& engine);
    /// Scene pose to renderer pose (mirrored through z).
    static glm::vec3 toRender(glm::vec3 p) { return {p.x, p.y, -p.z}; }
    static glm::quat toRender(glm::quat q) { return {q.w, -q.x, -q.y, q.z}; }

private:
    GraphicsContext& context_;
    Renderer3D& renderer_;
    MeshCache& meshes_;
    int frames_ = 0;
    bool errorLogged_ = false;  // a failed program is logged once, not every frame
};

}  // namespace platform
