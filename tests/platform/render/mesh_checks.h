#pragma once
// Geometry checks shared by the mesh tests: they look at a mesh the way the GPU and a viewer do
// (winding, closure, normals), not at how a builder happened to make it.

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "platform/render/mesh_data.h"

namespace render_test {

/// Signed volume by the divergence theorem: positive when triangles wind outwards, and equal to
/// the solid's volume only if the surface is closed.
inline double signedVolume(const platform::MeshData& mesh) {
    double volume = 0.0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::dvec3 a(mesh.vertices[mesh.indices[i]].position);
        const glm::dvec3 b(mesh.vertices[mesh.indices[i + 1]].position);
        const glm::dvec3 c(mesh.vertices[mesh.indices[i + 2]].position);
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return volume;
}

/// Empty when every edge (corners welded by position) is used exactly once in each direction,
/// i.e. the surface is closed and consistently wound; otherwise a description of the first
/// offending edge.
inline std::string openOrFlippedEdge(const platform::MeshData& mesh) {
    auto key = [](glm::vec3 p) {
        const float q = 1e4f;
        return std::make_tuple(std::lround(p.x * q), std::lround(p.y * q), std::lround(p.z * q));
    };
    using Key = decltype(key(glm::vec3(0.0f)));
    std::map<std::pair<Key, Key>, int> directed;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        for (int e = 0; e < 3; ++e) {
            const glm::vec3 from = mesh.vertices[mesh.indices[i + e]].position;
            const glm::vec3 to = mesh.vertices[mesh.indices[i + (e + 1) % 3]].position;
            if (key(from) == key(to)) continue;  // a degenerate sliver edge has no neighbour to match
            ++directed[{key(from), key(to)}];
        }
    }
    for (const auto& [edge, count] : directed) {
        const auto reverse = directed.find({edge.second, edge.first});
        const int back = reverse == directed.end() ? 0 : reverse->second;
        if (count != 1 || back != 1) {
            return "edge used " + std::to_string(count) + " times forwards and " + std::to_string(back) +
                   " times backwards";
        }
    }
    return {};
}

/// Largest angle (degrees) between a triangle's winding normal and its vertices' normals.
inline double worstNormalAngle(const platform::MeshData& mesh) {
    double worst = 0.0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
        const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
        const glm::vec3 cross = glm::cross(b - a, c - a);
        if (glm::length(cross) < 1e-9f) continue;
        const glm::vec3 face = glm::normalize(cross);
        for (int k = 0; k < 3; ++k) {
            const glm::vec3 n = mesh.vertices[mesh.indices[i + k]].normal;
            const double cosine = std::clamp(static_cast<double>(glm::dot(face, n)), -1.0, 1.0);
            worst = std::max(worst, std::acos(cosine) * 180.0 / 3.14159265358979);
        }
    }
    return worst;
}

}  // namespace render_test
