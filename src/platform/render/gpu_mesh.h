#pragma once
// Private to render/: a mesh's vertex and index buffers on the GPU, with the per-instance
// attribute layout that Renderer3D streams (one record per draw, drawn instanced).

#include <cstddef>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/gl_objects.h"
#include "platform/render/mesh_data.h"
#include "platform/render/render_result.h"

namespace platform {

/// What one draw adds to the instance stream: its transform, normal matrix and colour.
struct InstanceRecord {
    glm::mat4 model;
    glm::vec3 normal0, normal1, normal2;
    glm::vec4 colour;
};

/// Vertex attribute locations shared by the mesh layout and the shaders.
enum AttributeLocation : GLuint {
    kAttrPosition = 0,
    kAttrNormal = 1,
    kAttrColour = 2,
    kAttrUv = 3,
    kAttrModel = 4,         // four columns: 4..7
    kAttrNormalMatrix = 8,  // three columns: 8..10
    kAttrTint = 11,
};

/// One uploaded mesh.
struct GpuMesh {
    gl::VertexArray vertexArray;
    gl::Buffer vertices;
    gl::Buffer indices;
    GLsizei indexCount = 0;
    /// Bounding sphere in mesh space, for culling.
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
};

/// Why `mesh` cannot be uploaded (empty, an index out of range, not whole triangles), or ok.
RenderStatus validateMesh(const MeshData& mesh);
/// Uploads a mesh that passed validateMesh.
GpuMesh uploadMesh(const MeshData& mesh);
/// Points the bound vertex array's instance attributes at `instances`, starting at record
/// `first` of the stream.
void bindInstances(GLuint instances, std::size_t first);

}  // namespace platform
