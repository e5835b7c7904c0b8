/*
 * Measures meshes and grows them by flat polygons or by whole transformed parts. Triangles and
 * quads go through addPolygon, which gives each face its own vertices so that edges stay sharp.
 * addPolygon and append both note the vertex count before adding and offset the new indices by it,
 * so existing geometry keeps its numbering.
 */
#include "platform/render/mesh_data.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace platform {

float MeshBounds::radius() const {
    return glm::length(max - min) * 0.5f;
}

MeshBounds MeshData::bounds() const {
    if (vertices.empty()) return {};
    // The box starts at a real vertex; starting from zero would stretch it to the origin for a
    // mesh lying elsewhere.
    MeshBounds box{vertices.front().position, vertices.front().position};
    for (const MeshVertex& v : vertices) {
        box.min = glm::min(box.min, v.position);
        box.max = glm::max(box.max, v.position);
    }
    return box;
}

void MeshData::addPolygon(std::span<const glm::vec3> corners, glm::vec4 colour) {
    if (corners.size() < 3) return;
    // Newell's normal is robust for slightly non-planar or partly degenerate polygons.
    glm::vec3 normal(0.0f);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const glm::vec3& p = corners[i];
        const glm::vec3& q = corners[(i + 1) % corners.size()];
        normal += glm::vec3((p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x), (p.x - q.x) * (p.y + q.y));
    }
    const float length = glm::length(normal);
    glm::vec3 uAxis = corners[1] - corners[0];
    // The summed normal is twice the polygon's area long, so corners on one line are refused here,
    // as are coinciding first two corners, which give no u direction. The mesh is still untouched
    // at this point.
    if (length <= 1e-12f || glm::length(uAxis) <= 1e-12f) return;
    normal /= length;
    uAxis = glm::normalize(uAxis);
    const glm::vec3 vAxis = glm::cross(normal, uAxis);

    glm::vec2 low(0.0f), high(0.0f);
    for (const glm::vec3& p : corners) {
        const glm::vec2 planar(glm::dot(p - corners[0], uAxis), glm::dot(p - corners[0], vAxis));
        low = glm::min(low, planar);
        high = glm::max(high, planar);
    }
    const glm::vec2 span = glm::max(high - low, glm::vec2(1e-6f));
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const glm::vec3& p : corners) {
        const glm::vec2 planar(glm::dot(p - corners[0], uAxis), glm::dot(p - corners[0], vAxis));
        // In a 2 x 1 rectangle corner b has planar position (2, 0) and the span is (2, 1), so its
        // uv is (1, 0).
        vertices.push_back({p, normal, colour, (planar - low) / span});
    }
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i)
        indices.insert(indices.end(), {base, base + i, base + i + 1});
}

void MeshData::addTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 colour) {
    const glm::vec3 corners[] = {a, b, c};
    addPolygon(corners, colour);
}

void MeshData::addQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 colour) {
    const glm::vec3 corners[] = {a, b, c, d};
    addPolygon(corners, colour);
}

void MeshData::append(const MeshData& part, const glm::mat4& transform, glm::vec4 tint) {
    const glm::mat3 linear(transform);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
    // where the plain matrix would tilt them.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    const bool mirrored = glm::determinant(linear) < 0.0f;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const MeshVertex& v : part.vertices) {
        const glm::vec3 n = normalMatrix * v.normal;
        const float length = glm::length(n);
        vertices.push_back({glm::vec3(transform * glm::vec4(v.position, 1.0f)),
                            length > 0.0f ? n / length : v.normal, v.colour * tint, v.uv});
    }
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        // A mirror turns the winding inside out; swapping two corners turns it back.
        const std::uint32_t a = part.indices[i];
        const std::uint32_t b = part.indices[i + (mirrored ? 2 : 1)];
        const std::uint32_t c = part.indices[i + (mirrored ? 1 : 2)];
        indices.insert(indices.end(), {base + a, base + b, base + c});
    }
}

}  // namespace platform
