#include "scenes/kit/figure.h"

#include <memory>

#include "platform/anim/animator.h"
#include "content/anim/dance_clips.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/scene_render.h"

namespace scenes {

using namespace platform;

namespace {
/// A part whose origin is its joint; the mesh hangs `length` metres below it.
GameObject& limb(GameObject& root, const char* name, glm::vec3 joint, glm::vec3 size, glm::vec4 colour) {
    GameObject& o = root.createChild(name);
    o.transform().setLocalPosition(joint);
    GameObject& mesh = o.createChild("Mesh");
    mesh.transform().setLocalPosition({0, -size.y / 2, 0});
    auto& r = mesh.addComponent<MeshRenderer>();
    r.mesh = std::make_shared<MeshData>(makeBevelledBox(size, std::min(size.x, size.z) * 0.3f));
    r.colour = colour;
    return o;
}
}  // namespace

ObjectTemplate figureTemplate(glm::vec4 shirt) {
    return ObjectTemplate("Figure", [shirt](GameObject& root) {
        const glm::vec4 skin{0.96f, 0.76f, 0.6f, 1}, trousers{0.2f, 0.22f, 0.32f, 1};
        limb(root, "LegL", {-0.12f, 0.9f, 0}, {0.16f, 0.88f, 0.18f}, trousers);
        limb(root, "LegR", {0.12f, 0.9f, 0}, {0.16f, 0.88f, 0.18f}, trousers);
        // The body's joint is the hips; its box stands above them.
        GameObject& body = root.createChild("Body");
        body.transform().setLocalPosition({0, 0.9f, 0});
        GameObject& torso = body.createChild("Mesh");
        torso.transform().setLocalPosition({0, 0.33f, 0});
        auto& t = torso.addComponent<MeshRenderer>();
        t.mesh = std::make_shared<MeshData>(makeBevelledBox({0.44f, 0.66f, 0.26f}, 0.07f));
        t.colour = shirt;
        limb(root, "ArmL", {-0.3f, 1.52f, 0}, {0.12f, 0.6f, 0.14f}, shirt);
        limb(root, "ArmR", {0.3f, 1.52f, 0}, {0.12f, 0.6f, 0.14f}, shirt);
        GameObject& head = root.createChild("Head");
        head.transform().setLocalPosition({0, 1.58f, 0});
        GameObject& face = head.createChild("Mesh");
        face.transform().setLocalPosition({0, 0.15f, 0});
        auto& h = face.addComponent<MeshRenderer>();
        h.mesh = std::make_shared<MeshData>(makeSphere(0.15f, 2, Shading::Smooth));
        h.colour = skin;
        content::setUpDanceFigure(root.addComponent<Animator>());
    });
}

}  // namespace scenes
