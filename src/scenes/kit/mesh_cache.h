#pragma once
// Meshes shared by every scene object that looks the same. Building a bevelled box is far
// dearer than looking one up, and the play scene holds hundreds of identical cones, posts,
// parked cars and wheels; sharing the data also lets the renderer upload and instance it once.

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/mesh_data.h"

namespace scenes {

/// The mesh stored under `key`, made by `make` the first time the key is asked for. Keys name
/// the shape and every number that shapes it (see meshKey); meshes live for the whole run.
std::shared_ptr<const platform::MeshData> sharedMesh(const std::string& key,
                                                     const std::function<platform::MeshData()>& make);

/// A key from a shape name and the exact bits of its numbers.
std::string meshKey(const char* shape, std::initializer_list<float> numbers);

/// makeBevelledBox(size, bevel), shared.
std::shared_ptr<const platform::MeshData> sharedBevelledBox(glm::vec3 size, float bevel);

}  // namespace scenes
