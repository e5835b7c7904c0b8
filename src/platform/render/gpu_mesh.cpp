/*
 * Checks mesh data, uploads it into a vertex array with two buffers, and points that array's
 * per-instance inputs at a caller's instance buffer. validateMesh comes first, since uploadMesh
 * checks nothing itself. uploadMesh records the per-vertex layout once but only enables the
 * instance attributes; bindInstances supplies their pointers, so it has to run with the mesh's
 * vertex array bound before an instanced draw.
 */
#include "platform/render/gpu_mesh.h"

#include <string>

namespace platform {
namespace {

// While a buffer is bound to GL_ARRAY_BUFFER, glVertexAttribPointer reads its pointer argument as
// a byte offset into it.
const void* byteOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

RenderStatus validateMesh(const MeshData& mesh) {
    if (mesh.vertices.empty() || mesh.indices.empty())
        return RenderStatus::failure("cannot upload an empty mesh");
    if (mesh.indices.size() % 3 != 0) {
        return RenderStatus::failure("cannot upload a mesh of " + std::to_string(mesh.indices.size()) +
                                     " indices: not whole triangles");
    }
    // Indices count from zero: with 4 vertices, 3 passes and 4 is rejected, which keeps draws from
    // reading past the vertex buffer.
    for (std::uint32_t index : mesh.indices) {
        if (index >= mesh.vertices.size()) {
            return RenderStatus::failure("cannot upload a mesh: index " + std::to_string(index) +
                                         " but only " + std::to_string(mesh.vertices.size()) + " vertices");
        }
    }
    return {};
}

GpuMesh uploadMesh(const MeshData& mesh) {
    GpuMesh gpu;
    gpu.vertexArray = gl::makeVertexArray();
    gpu.vertices = gl::makeBuffer();
    gpu.indices = gl::makeBuffer();
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    const MeshBounds bounds = mesh.bounds();
    gpu.centre = bounds.centre();
    gpu.radius = bounds.radius();

    glBindVertexArray(gpu.vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    // The vertex array bound above remembers this binding, so a draw finds its indices by binding
    // the array alone. GL_ARRAY_BUFFER is not remembered that way; the glVertexAttribPointer calls
    // capture it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    const struct {
        GLuint location;
        GLint size;
        std::size_t offset;
    } attributes[] = {{kAttrPosition, 3, offsetof(MeshVertex, position)},
                      {kAttrNormal, 3, offsetof(MeshVertex, normal)},
                      {kAttrColour, 4, offsetof(MeshVertex, colour)},
                      {kAttrUv, 2, offsetof(MeshVertex, uv)}};
    for (const auto& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, stride, byteOffset(a.offset));
    }
    // One run covers locations 4 to 11: four model columns, three normal columns and the tint.
    // Divisor 1 advances them once per instance instead of once per vertex.
    for (GLuint location = kAttrModel; location <= kAttrTint; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    return gpu;
}

void bindInstances(GLuint instances, std::size_t first) {
    const auto stride = static_cast<GLsizei>(sizeof(InstanceRecord));
    // Shifting the pointers makes instance 0 of the next draw read record `first`; with first = 2
    // they start two whole records into the buffer.
    const std::size_t base = first * sizeof(InstanceRecord);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    for (GLuint column = 0; column < 4; ++column) {
        // A mat4 input takes four consecutive locations, so column 2 goes to location 6 and starts
        // two vec4s into `model`.
        glVertexAttribPointer(
            kAttrModel + column, 4, GL_FLOAT, GL_FALSE, stride,
            byteOffset(base + offsetof(InstanceRecord, model) + column * sizeof(glm::vec4)));
    }
    const std::size_t normalColumns[] = {offsetof(InstanceRecord, normal0), offsetof(InstanceRecord, normal1),
                                         offsetof(InstanceRecord, normal2)};
    for (GLuint column = 0; column < 3; ++column) {
        glVertexAttribPointer(kAttrNormalMatrix + column, 3, GL_FLOAT, GL_FALSE, stride,
                              byteOffset(base + normalColumns[column]));
    }
    glVertexAttribPointer(kAttrTint, 4, GL_FLOAT, GL_FALSE, stride,
                          byteOffset(base + offsetof(InstanceRecord, colour)));
}

}  // namespace platform
