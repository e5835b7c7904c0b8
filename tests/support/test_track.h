#pragma once
// The flat track the driving tests run on: the physics module on a test engine, and a floor.

#include <memory>

#include "platform/physics/physics_components.h"
#include "platform/physics/physics_module.h"
#include "support/test_engine.h"

namespace platform::testing {

/// Makes `physics` the engine's physics service and one of its frame modules.
inline void addPhysics(TestEngine& t, const std::shared_ptr<PhysicsModule>& physics) {
    t.engine.setService<PhysicsModule>(physics);
    t.engine.addModule(*physics);
}

/// A solid floor named "Ground", `size` metres square, its top face at height 0.
inline GameObject& addFloor(Engine& e, float size = 200.0f) {
    GameObject& ground = e.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().size = {size, 1, size};
    return ground;
}

}  // namespace platform::testing
