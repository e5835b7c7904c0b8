/*
 * Creates an object, places it and gives it a renderer for the given mesh. The mesh data is shared
 * and read-only, so colour and position are set per object and leave other users of the same mesh
 * unchanged.
 */
#include "scenes/kit/mesh_child.h"

#include "platform/render/scene_render.h"

namespace scenes {

platform::GameObject& meshChild(platform::GameObject& parent, const std::string& name,
                                std::shared_ptr<const platform::MeshData> mesh, glm::vec4 colour, glm::vec3 at) {
    platform::GameObject& o = parent.createChild(name);
    // This position is relative to the parent, whereas meshObject() sets one in the scene.
    o.transform().setLocalPosition(at);
    auto& r = o.addComponent<platform::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.colour = colour;
    return o;
}

platform::GameObject& meshObject(platform::Engine& engine, const std::string& name,
                                 std::shared_ptr<const platform::MeshData> mesh, glm::vec4 colour, glm::vec3 at,
                                 float yawDeg) {
    platform::GameObject& o = engine.createObject(name);
    o.transform().setPosition(at);
    o.transform().setEulerAngles({0, yawDeg, 0});
    auto& r = o.addComponent<platform::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.colour = colour;
    return o;
}

}  // namespace scenes
