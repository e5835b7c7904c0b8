#pragma once
// Meshes on the CPU side: what the builders return and what Renderer3D uploads. Triangles wind
// counter-clockwise seen from the side their normals point to (the outside of a closed shape);
// the back faces are culled. Units are metres; +Y is up.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

/// One vertex: position, unit normal, colour (multiplies the draw colour; sRGB 0..1) and
/// texture coordinates (0..1 across a face unless a builder says otherwise).
struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 colour{1.0f};
    glm::vec2 uv{0.0f};
};

/// An axis-aligned box around a mesh's vertices.
struct MeshBounds {
    /// Smallest corner (metres).
    glm::vec3 min{0.0f};
    /// Largest corner (metres).
    glm::vec3 max{0.0f};

    /// Midpoint of the box.
    glm::vec3 centre() const { return (min + max) * 0.5f; }
    /// Half the box's diagonal: the radius of a sphere about centre() that holds the mesh.
    float radius() const;
};

/// An indexed triangle list.
struct MeshData {
    /// The vertices; flat-shaded shapes repeat a corner once per face.
    std::vector<MeshVertex> vertices;
    /// Three indices per triangle into `vertices`.
    std::vector<std::uint32_t> indices;

    /// Number of triangles (indices / 3).
    std::size_t triangleCount() const { return indices.size() / 3; }
    /// The box around every vertex; all zero for an empty mesh.
    MeshBounds bounds() const;

    /// Adds a flat convex planar polygon (corners counter-clockwise seen from the front, >= 3)
    /// as a triangle fan with the face's normal; uv runs 0..1 across the polygon with u along its
    /// first edge; `colour` is every corner's vertex colour. Degenerate polygons are skipped.
    void addPolygon(std::span<const glm::vec3> corners, glm::vec4 colour = glm::vec4(1.0f));
    /// addPolygon with three corners.
    void addTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 colour = glm::vec4(1.0f));
    /// addPolygon with four corners: uv (0,0), (1,0), (1,1), (0,1) for a rectangle a, b, c, d.
    void addQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 colour = glm::vec4(1.0f));
    /// Appends `part` moved by `transform` (normals follow, a mirroring transform keeps the
    /// outside outside) with its vertex colours multiplied by `tint`: builds one mesh from many.
    void append(const MeshData& part, const glm::mat4& transform = glm::mat4(1.0f),
                glm::vec4 tint = glm::vec4(1.0f));
};

}  // namespace platform
