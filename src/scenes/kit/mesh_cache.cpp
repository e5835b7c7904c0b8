/*
 * Keeps one copy of each generated mesh in a map that lasts until the program ends, and hands out
 * read-only shared pointers to it.
 */
#include "scenes/kit/mesh_cache.h"

#include <bit>
#include <cstdint>
#include <unordered_map>

#include "platform/render/mesh_shapes.h"

namespace scenes {

using namespace platform;

std::shared_ptr<const MeshData> sharedMesh(const std::string& key, const std::function<MeshData()>& make) {
    static std::unordered_map<std::string, std::shared_ptr<const MeshData>> meshes;
    // On a hit make is not called, so two different shapes under one key would both get the first
    // mesh.
    auto [it, added] = meshes.try_emplace(key);
    if (added) it->second = std::make_shared<MeshData>(make());
    return it->second;
}

std::string meshKey(const char* shape, std::initializer_list<float> numbers) {
    std::string key = shape;
    key += ':';
    for (float n : numbers) {
        // Exact bits keep apart sizes that rounded decimals would merge; 1.0f becomes 1065353216.
        key += std::to_string(std::bit_cast<std::uint32_t>(n));
        key += ',';
    }
    return key;
}

std::shared_ptr<const MeshData> sharedBevelledBox(glm::vec3 size, float bevel) {
    return sharedMesh(meshKey("bevel", {size.x, size.y, size.z, bevel}), [&] { return makeBevelledBox(size, bevel); });
}

}  // namespace scenes
