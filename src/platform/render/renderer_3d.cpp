#include "platform/render/renderer_3d.h"

#include <glm/matrix.hpp>

#include <algorithm>
#include <utility>

#include "platform/render/renderer_3d_resources.h"
#include "platform/render/scene_shaders.h"
#include "platform/render/texture.h"

namespace platform {

Created<SceneProgram> SceneProgram::build(bool textured, ShadowLookup shadows) {
    std::string defines = textured ? "#define TEXTURED\n" : "";
    if (shadows != ShadowLookup::None) defines += "#define SHADOWS\n";
    if (shadows == ShadowLookup::Soft) defines += "#define SOFT_SHADOWS\n";
    const std::string label = std::string(shadows == ShadowLookup::None ? "" : "shadowed ") +
                              (textured ? "textured " : "") + "scene";
    Created<gl::Program> built =
        gl::Program::build(label, shaders::kSceneVertex, shaders::kSceneFragment, defines);
    if (!built) return Created<SceneProgram>::failure(built.error);
    auto scene = std::make_unique<SceneProgram>();
    const gl::Program& p = *built.object;
    scene->viewProjection = p.uniform("uViewProjection");
    scene->sunToward = p.uniform("uSunToward");
    scene->sunColour = p.uniform("uSunColour");
    scene->ambientSky = p.uniform("uAmbientSky");
    scene->ambientGround = p.uniform("uAmbientGround");
    scene->cameraPosition = p.uniform("uCameraPosition");
    scene->lightViewProjection = p.uniform("uLightViewProjection");
    scene->normalOffset = p.uniform("uNormalOffset");
    scene->shadowMap = p.uniform("uShadowMap");
    scene->shadow = p.uniform("uShadow");
    scene->albedo = p.uniform("uAlbedo");
    scene->fogColour = p.uniform("uFogColour");
    scene->fog = p.uniform("uFog");
    scene->viewDepth = p.uniform("uViewDepth");
    scene->program = std::move(built.object);
    return Created<SceneProgram>{std::move(scene), {}};
}

Created<Renderer3D> Renderer3D::create() {
    std::unique_ptr<Renderer3D> renderer(new Renderer3D());
    renderer->gpu_ = std::make_unique<SceneResources>();
    SceneResources& g = *renderer->gpu_;

    for (ShadowLookup shadows : {ShadowLookup::None, ShadowLookup::Hard, ShadowLookup::Soft}) {
        for (bool textured : {false, true}) {
            Created<SceneProgram> scene = SceneProgram::build(textured, shadows);
            if (!scene) return Created<Renderer3D>::failure("cannot create the 3D renderer: " + scene.error);
            g.scene[SceneProgram::index(textured, shadows)] = std::move(scene.object);
        }
    }
    Created<gl::Program> depth = gl::Program::build("shadow", shaders::kDepthVertex, shaders::kDepthFragment);
    Created<gl::Program> sky = gl::Program::build("sky", shaders::kSkyVertex, shaders::kSkyFragment);
    for (const std::string* error : {&depth.error, &sky.error}) {
        if (!error->empty()) return Created<Renderer3D>::failure("cannot create the 3D renderer: " + *error);
    }
    g.depth = std::move(depth.object);
    g.sky = std::move(sky.object);
    const gl::Program& s = *g.sky;
    g.skyUniforms = {s.uniform("uInverseViewProjection"),
                     s.uniform("uCameraPosition"),
                     s.uniform("uZenith"),
                     s.uniform("uHorizon"),
                     s.uniform("uBelow"),
                     s.uniform("uSunToward"),
                     s.uniform("uGlow")};
    g.depthLightViewProjection = g.depth->uniform("uLightViewProjection");
    GLint samples = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_SAMPLES, &samples);
    if (samples <= 1) {
        Created<EdgeSmoothing> smoothing = EdgeSmoothing::create();
        if (!smoothing) return Created<Renderer3D>::failure("cannot create the 3D renderer: " + smoothing.error);
        g.smoothing = std::move(smoothing.object);
    }
    g.instances = gl::makeBuffer();
    g.emptyVertexArray = gl::makeVertexArray();
    return Created<Renderer3D>{std::move(renderer), {}};
}

Renderer3D::~Renderer3D() = default;

MeshUpload Renderer3D::addMesh(const MeshData& mesh, const MeshExtras& extras) {
    if (RenderStatus status = validateMesh(mesh); !status.ok()) return {MeshHandle{}, status.error};
    for (auto [part, name] :
         {std::pair{extras.shadowProxy, "shadow proxy: "}, {extras.distant, "distant mesh: "}}) {
        if (part == nullptr) continue;
        if (RenderStatus status = validateMesh(*part); !status.ok())
            return {MeshHandle{}, name + status.error};
    }
    SceneResources& g = *gpu_;
    std::uint32_t index = 0;
    if (!g.freeSlots.empty()) {
        index = g.freeSlots.back();
        g.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(g.slots.size());
        g.slots.emplace_back();
    }
    SceneResources::Slot& slot = g.slots[index];
    slot.mesh = uploadMesh(mesh);
    slot.shadowProxy.reset();
    slot.distant.reset();
    if (extras.shadowProxy != nullptr) slot.shadowProxy = uploadMesh(*extras.shadowProxy);
    if (extras.distant != nullptr) slot.distant = uploadMesh(*extras.distant);
    slot.distantFrom = std::max(extras.distantFrom, 0.0f);
    slot.live = true;
    slot.generation += 1;
    return {MeshHandle{index, slot.generation}, {}};
}

void Renderer3D::removeMesh(MeshHandle mesh) {
    if (gpu_->find(mesh) == nullptr) return;
    // Draws already queued this frame would reach a freed mesh: drop them now.
    std::erase_if(gpu_->queue, [&](const QueuedDraw& d) { return d.slot == mesh.slot; });
    SceneResources::Slot& slot = gpu_->slots[mesh.slot];
    slot.mesh = GpuMesh{};
    slot.shadowProxy.reset();
    slot.distant.reset();
    slot.live = false;
    gpu_->freeSlots.push_back(mesh.slot);
}

bool Renderer3D::hasMesh(MeshHandle mesh) const {
    return gpu_->find(mesh) != nullptr;
}

void Renderer3D::beginFrame(const Camera& camera, const Environment& environment, glm::ivec2 drawableSize) {
    camera_ = camera;
    environment_ = environment;
    drawableSize_ = drawableSize;
    gpu_->queue.clear();
    stats_ = FrameStats3D{};
}

void Renderer3D::draw(MeshHandle mesh, const glm::mat4& model, glm::vec4 colour, const DrawOptions& options) {
    ++stats_.submitted;
    // A zero scale would give an infinite normal matrix; such a mesh is invisible anyway.
    if (gpu_->find(mesh) == nullptr || std::abs(glm::determinant(glm::mat3(model))) < 1e-12f) {
        ++stats_.rejected;
        return;
    }
    gpu_->queue.push_back({mesh.slot, options.texture != nullptr ? options.texture->glName() : 0u, model,
                           colour, options.castsShadow, false, false});
}

}  // namespace platform
