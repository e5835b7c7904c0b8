#include "scenes/kit/effects.h"

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/scene_render.h"

namespace scenes {

using namespace platform;

void Confetti::onEnable() {
    for (auto& piece : pieces_)
        if (GameObject* o = piece.get()) engine().destroy(*o);
    pieces_.clear();
    live_.clear();
    static const glm::vec4 colours[] = {{1, 0.3f, 0.3f, 1}, {1, 0.85f, 0.2f, 1}, {0.3f, 0.85f, 0.4f, 1},
                                        {0.3f, 0.6f, 1, 1},  {0.9f, 0.4f, 0.95f, 1}};
    auto paper = std::make_shared<MeshData>(makeBox({0.12f, 0.01f, 0.08f}));
    Random& dice = engine().random();
    for (int i = 0; i < pieces; ++i) {
        GameObject& o = gameObject().createChild("Piece");
        o.transform().setLocalPosition({dice.range(-spread, spread) * 0.3f, 0.2f, dice.range(-spread, spread) * 0.3f});
        auto& r = o.addComponent<MeshRenderer>();
        r.mesh = paper;
        r.colour = colours[i % 5];
        r.castShadows = false;
        pieces_.push_back(&o);
        live_.push_back({&o, {dice.range(-2.0f, 2.0f), dice.range(5.0f, 9.0f), dice.range(-2.0f, 2.0f)},
                         glm::radians(glm::vec3(dice.range(-400.0f, 400.0f), dice.range(-400.0f, 400.0f),
                                                dice.range(-400.0f, 400.0f)))});
    }
}

void Confetti::onTick() {
    float dt = float(Time::deltaTime());
    for (size_t i = 0; i < live_.size();) {
        Piece& p = live_[i];
        GameObject* o = p.object.get();
        Transform* t = o ? &o->transform() : nullptr;
        // Pieces on the ground (or gone) stay where they are: they leave the list of falling ones.
        if (!t || (t->localPosition().y < 0.02f && p.velocity.y < 0)) {
            p = live_.back();
            live_.pop_back();
            continue;
        }
        ++i;
        // Paper falls slowly: gravity against strong air drag, with a flutter.
        p.velocity.y = std::max(p.velocity.y - 9.8f * dt, -1.2f);
        p.velocity.x *= 1.0f - std::min(1.0f, 0.8f * dt);
        p.velocity.z *= 1.0f - std::min(1.0f, 0.8f * dt);
        t->setLocalPosition(t->localPosition() + p.velocity * dt);
        // A frame's turn is a few degrees: a small-angle quaternion, made again only when the
        // frame time changes (a few hundred pieces turn every frame).
        if (p.turnFor != dt) {
            const glm::vec3 half = p.spin * (dt * 0.5f);
            p.turn = glm::normalize(glm::quat(1.0f, half.x, half.y, half.z));
            p.turnFor = dt;
        }
        t->setLocalRotation(t->localRotation() * p.turn);
    }
}

GameObject& makeConfetti(GameObject& parent) {
    GameObject& o = parent.createChild("Confetti");
    o.addComponent<Confetti>();
    o.setActive(false);
    return o;
}

}  // namespace scenes
