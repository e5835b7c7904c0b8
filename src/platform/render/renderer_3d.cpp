/*
 * Prepares what the 3D renderer's frame needs: shader programs, mesh slots and the queue of draws.
 * Everything lives in the SceneResources behind gpu_, which endFrame reads. Programs are compiled
 * one per call, and programsReady finishes the rest before a frame is rendered. Meshes sit in
 * reusable slots named by index and generation; draw checks the handle and queues the slot index,
 * so removeMesh must also purge the queue. beginFrame resets queue and statistics, so it has to
 * come before a frame's draws.
 */
#include "platform/render/renderer_3d.h"

#include <glm/matrix.hpp>

#include <algorithm>
#include <utility>

#include "platform/render/graphics_context.h"
#include "platform/render/renderer_3d_resources.h"
#include "platform/render/scene_shaders.h"
#include "platform/render/texture.h"

namespace platform {

// Builds one lit variant from the shared scene sources by switching defines: Hard sets only
// SHADOWS, Soft sets SHADOWS and SOFT_SHADOWS. The uniform locations are looked up once here so
// that endFrame can set them without asking by name.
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
    // Moved last, because p refers to the program through built.object.
    scene->program = std::move(built.object);
    return Created<SceneProgram>{std::move(scene), {}};
}

Created<Renderer3D> Renderer3D::create() {
    std::unique_ptr<Renderer3D> renderer(new Renderer3D());
    renderer->gpu_ = std::make_unique<SceneResources>();
    SceneResources& g = *renderer->gpu_;
    GLint samples = 0;
    // GL_SAMPLES describes the bound framebuffer, so the default one must be bound before asking.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_SAMPLES, &samples);
    g.smoothingWanted = samples <= 1;
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    g.flushInPieces = name != nullptr && isSoftwareRasteriser(name);
    g.instances = gl::makeBuffer();
    g.emptyVertexArray = gl::makeVertexArray();
    return Created<Renderer3D>{std::move(renderer), {}};
}

// Uses programsMade as the position in a fixed order: 0 to 5 lit variants, 6 shadow depth, 7 sky,
// 8 edge smoothing. The call that hits a failure returns it; programError then stops later calls
// at the top, and programsReady reports it in the stats.
RenderStatus Renderer3D::compileNextProgram() {
    SceneResources& g = *gpu_;
    if (g.programsMade == kProgramCount || !g.programError.empty()) return {};
    const int index = g.programsMade;
    std::string error;
    if (index < 6) {
        // The lit variants, plain ones first: a scene's first frame without shadows needs no more.
        const bool textured = index % 2 == 1;
        // Index 3, for example, is textured (3 % 2 == 1) with lookup value 3 / 2 = 1.
        const auto shadows = static_cast<ShadowLookup>(index / 2);
        Created<SceneProgram> scene = SceneProgram::build(textured, shadows);
        error = scene.error;
        g.scene[SceneProgram::index(textured, shadows)] = std::move(scene.object);
    } else if (index == 6) {
        Created<gl::Program> depth = gl::Program::build("shadow", shaders::kDepthVertex, shaders::kDepthFragment);
        error = depth.error;
        if (depth) g.depthLightViewProjection = depth.object->uniform("uLightViewProjection");
        g.depth = std::move(depth.object);
    } else if (index == 7) {
        Created<gl::Program> sky = gl::Program::build("sky", shaders::kSkyVertex, shaders::kSkyFragment);
        error = sky.error;
        if (sky) {
            const gl::Program& s = *sky.object;
            g.skyUniforms = {s.uniform("uInverseViewProjection"),
                             s.uniform("uCameraPosition"),
                             s.uniform("uZenith"),
                             s.uniform("uHorizon"),
                             s.uniform("uBelow"),
                             s.uniform("uSunToward"),
                             s.uniform("uGlow")};
        }
        g.sky = std::move(sky.object);
    } else if (g.smoothingWanted) {
        Created<EdgeSmoothing> smoothing = EdgeSmoothing::create();
        error = smoothing.error;
        g.smoothing = std::move(smoothing.object);
    }
    if (!error.empty()) {
        g.programError = "the 3D renderer draws nothing: " + error;
        return RenderStatus::failure(g.programError);
    }
    // Step 8 counts even when smoothing isn't wanted; otherwise programsMade would never reach
    // kProgramCount and programsReady would loop forever.
    ++g.programsMade;
    return {};
}

bool Renderer3D::programsReady() {
    SceneResources& g = *gpu_;
    while (g.programsMade < kProgramCount && g.programError.empty()) compileNextProgram();
    if (g.programError.empty()) return true;
    // Without its programs the frame is the sky's horizon colour, and the stats say why.
    stats_.programError = g.programError;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableSize_.x, drawableSize_.y);
    glClearColor(environment_.sky.horizon.r, environment_.sky.horizon.g, environment_.sky.horizon.b, 1.0f);
    // glClear leaves depth untouched while depth writes are masked off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // endFrame returns right after a false result, before its own clearing of the queue.
    g.queue.clear();
    return false;
}

// Defined here because the header only forward-declares SceneResources, and unique_ptr needs the
// complete type to delete it.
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
    // A negative distance becomes 0, which makes endFrame pick the distant mesh, if there is one,
    // at every distance.
    slot.distantFrom = std::max(extras.distantFrom, 0.0f);
    slot.live = true;
    // Raised on every upload, so a handle kept from the slot's previous mesh no longer matches the
    // new one.
    slot.generation += 1;
    return {MeshHandle{index, slot.generation}, {}};
}

void Renderer3D::removeMesh(MeshHandle mesh) {
    // Also stops a second removal from putting the slot on the free list twice, which would let
    // two later meshes share it.
    if (gpu_->find(mesh) == nullptr) return;
    // Draws already queued this frame would reach a freed mesh: drop them now.
    std::erase_if(gpu_->queue, [&](const QueuedDraw& d) { return d.slot == mesh.slot; });
    SceneResources::Slot& slot = gpu_->slots[mesh.slot];
    slot.mesh = GpuMesh{};
    slot.shadowProxy.reset();
    slot.distant.reset();
    slot.live = false;
    // The slot stays in the vector, since erasing it would shift the indices held by other
    // handles.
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
    // draw and endFrame add to these counters, so they must start from zero each frame.
    stats_ = FrameStats3D{};
}

// Only records the draw; culling and sorting wait for endFrame. Rejected draws count as submitted
// too. The determinant test takes the absolute value, so mirrored transforms pass, while one axis
// scaled to 0 is rejected; a uniform scale of 0.001 gives 1e-9 and still passes.
void Renderer3D::draw(MeshHandle mesh, const glm::mat4& model, glm::vec4 colour, const DrawOptions& options) {
    ++stats_.submitted;
    // A zero scale would give an infinite normal matrix; such a mesh is invisible anyway.
    if (gpu_->find(mesh) == nullptr || std::abs(glm::determinant(glm::mat3(model))) < 1e-12f) {
        ++stats_.rejected;
        return;
    }
    // Keeps the texture's GL name, not the pointer; 0 makes drawRuns choose the untextured
    // program. The trailing flags start false, and endFrame decides distant and shadowed for draws
    // in view.
    gpu_->queue.push_back({mesh.slot, options.texture != nullptr ? options.texture->glName() : 0u, model,
                           colour, options.castsShadow, false, false});
}

}  // namespace platform
