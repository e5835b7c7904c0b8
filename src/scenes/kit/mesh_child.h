#pragma once
// The one way scene builders hang a mesh on an object: a named child, or a root object of the
// scene, drawing shared mesh data in its own colour.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh_data.h"

namespace scenes {

/// Adds a child named `name` of `parent` drawing `mesh` in `colour` at local `at`.
platform::GameObject& meshChild(platform::GameObject& parent, const std::string& name,
                                std::shared_ptr<const platform::MeshData> mesh, glm::vec4 colour, glm::vec3 at = {});
/// Adds a root object named `name` to the scene of `engine`, drawing `mesh` in `colour` at `at`
/// and turned `yawDeg` degrees about the vertical.
platform::GameObject& meshObject(platform::Engine& engine, const std::string& name,
                                 std::shared_ptr<const platform::MeshData> mesh, glm::vec4 colour, glm::vec3 at,
                                 float yawDeg = 0.0f);

}  // namespace scenes
