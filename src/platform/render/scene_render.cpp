#include "scene_render.h"

#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/physics/physics_components.h"
#include "platform/render/graphics_context.h"

namespace platform {
namespace {

// Metres ahead of the camera that shadows reach.
constexpr float kShadowDistance = 30.0f;
// Over that distance (a sphere of about 30 m from the play camera), 3.5 cm texels: close to
// the camera an edge's texels no longer show as teeth.
constexpr int kShadowMapSize = 2048;

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [_, u] : uploads_) renderer_.removeMesh(u.handle);
}

MeshHandle MeshCache::get(const std::shared_ptr<const MeshData>& mesh) {
    auto it = uploads_.find(mesh.get());
    if (it != uploads_.end() && !it->second.data.expired()) return it->second.handle;
    if (it != uploads_.end()) renderer_.removeMesh(it->second.handle);  // same address, new data
    // Meshes are built in scene coordinates: mirror them into the renderer's once, reversing
    // the winding so that their outside stays outside.
    MeshData mirrored = *mesh;
    for (MeshVertex& v : mirrored.vertices) {
        v.position.z = -v.position.z;
        v.normal.z = -v.normal.z;
    }
    for (size_t i = 0; i + 2 < mirrored.indices.size(); i += 3) std::swap(mirrored.indices[i + 1], mirrored.indices[i + 2]);
    MeshUpload up = renderer_.addMesh(mirrored);
    uploads_[mesh.get()] = {mesh, up.mesh};
    return up.mesh;
}

void MeshCache::prune() {
    std::erase_if(uploads_, [&](auto& kv) {
        if (!kv.second.data.expired()) return false;
        renderer_.removeMesh(kv.second.handle);
        return true;
    });
}

SceneCamera* RenderModule::mainCamera(Engine& engine) {
    SceneCamera* first = nullptr;
    SceneCamera* tagged = nullptr;
    engine.forEachActiveObject([&](GameObject& o) {
        if (tagged) return;
        auto* c = o.getComponent<SceneCamera>();
        if (!c) return;
        if (!first) first = c;
        if (o.compareTag("MainCamera")) tagged = c;
    });
    return tagged ? tagged : first;
}

void RenderModule::render(Engine& engine) {
    glm::ivec2 size = context_.drawableSize();
    SceneCamera* cam = mainCamera(engine);
    Environment env;
    if (auto* lighting = engine.findObjectOfType<SceneLighting>()) env = lighting->environment;
    if (!cam) {
        // Nothing 3D to see (a loading screen): the UI draws over the horizon colour, and the
        // 3D programs are not needed yet.
        context_.clear(glm::vec4(env.sky.horizon, 1.0f));
        return;
    }
    env.sun.direction = toRender(env.sun.direction);

    const Transform& t = cam->transform();
    Camera view = Camera::fromPose(toRender(t.position()), toRender(t.rotation()));
    view.fovYDegrees = cam->fieldOfView;
    view.nearPlane = cam->nearClip;
    view.farPlane = cam->farClip;
    // Shadows over what the player sees nearby; the fog hides their end further away.
    env.shadow.viewDistance = kShadowDistance;
    env.shadow.mapSize = kShadowMapSize;
    renderer_.beginFrame(view, env, size);

    // Bodies moved by physics are drawn between their last two steps, so motion stays smooth
    // when frames and fixed steps do not line up.
    const float alpha = float(engine.fixedStepAlpha());
    const glm::mat4 mirror = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1));
    std::function<void(GameObject&, const glm::mat4&)> visit = [&](GameObject& o, const glm::mat4& parent) {
        if (!o.activeInHierarchy() || o.destroyMarked()) return;
        const Transform& t = o.transform();
        glm::mat4 world;
        auto* rb = o.getComponent<Rigidbody>();
        if (rb && !rb->isKinematic()) {
            Pose p = rb->renderPose(alpha);
            world = glm::translate(glm::mat4(1.0f), p.position) * glm::mat4_cast(p.rotation) *
                    glm::scale(glm::mat4(1.0f), t.localScale());
        } else {
            world = parent * glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                    glm::scale(glm::mat4(1.0f), t.localScale());
        }
        for (size_t i = 0; i < o.componentCount(); ++i) {
            auto* mr = dynamic_cast<MeshRenderer*>(o.component(i));
            if (!mr || !mr->visible || !mr->mesh) continue;
            MeshHandle h = meshes_.get(mr->mesh);
            DrawOptions opts;
            opts.castsShadow = mr->castShadows && mr->colour.a >= 1.0f;
            renderer_.draw(h, mirror * world * mirror, mr->colour, opts);
        }
        for (size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), world);
    };
    for (GameObject* root : engine.roots()) visit(*root, glm::mat4(1.0f));
    renderer_.endFrame();
    if (const std::string& error = renderer_.stats().programError; !error.empty() && !errorLogged_) {
        engine.log().error(error);
        errorLogged_ = true;
    }
    if (++frames_ % 300 == 0) meshes_.prune();
}

}  // namespace platform
