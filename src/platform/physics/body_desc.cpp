/*
 * Builds collider descriptions and checks a whole body description before it is used. The
 * factories fill in only what their shape needs and check nothing themselves. checkBodyDesc walks
 * the pose, the mass and each collider in turn, passes shape details to checkShape, and returns
 * the first problem as text, or an empty string when there is none.
 */
#include "platform/physics/body_desc.h"

#include <cmath>

#include "platform/physics/value_checks.h"

namespace platform {

namespace {

bool usable(const Pose& pose) {
    return isFinite(pose.position) && isUsableRotation(pose.rotation);
}

bool positive(float v) {
    return std::isfinite(v) && v > 0.0f;
}

// Shape-specific checks; an empty string when the collider's shape is sound.
std::string checkShape(const ColliderDesc& c) {
    switch (c.shape) {
        case ShapeKind::Box:
            if (!positive(c.size.x) || !positive(c.size.y) || !positive(c.size.z))
                return "box size must be finite and > 0 on every axis";
            return {};
        case ShapeKind::Sphere:
            if (!positive(c.radius)) return "sphere radius must be finite and > 0";
            return {};
        case ShapeKind::Capsule:
            if (!positive(c.radius)) return "capsule radius must be finite and > 0";
            // Unlike the radius, the height may be 0.
            if (!std::isfinite(c.height) || c.height < 0.0f) return "capsule height must be finite and >= 0";
            if (c.axis != Axis::X && c.axis != Axis::Y && c.axis != Axis::Z) return "capsule axis is unknown";
            return {};
        case ShapeKind::Mesh: {
            if (!c.mesh) return "mesh collider has no mesh";
            const TriangleMesh& m = *c.mesh;
            // Six indices make two triangles; seven would leave one incomplete.
            if (m.indices.empty() || m.indices.size() % 3 != 0)
                return "mesh needs a whole, non-zero number of triangles";
            // Each index must be below the vertex count, so with 4 vertices the highest valid
            // index is 3. An empty vertex list fails here too, since there is at least one index
            // by now.
            for (std::uint32_t i : m.indices)
                if (i >= m.vertices.size()) return "mesh index past the last vertex";
            for (const glm::vec3& v : m.vertices)
                if (!isFinite(v)) return "mesh vertex is not finite";
            if (c.trigger) return "a mesh cannot be a trigger";
            return {};
        }
    }
    // Reached only by a shape value that matches no case above.
    return "unknown shape kind";
}

}  // namespace

// Local pose, layer and trigger flag keep their defaults in this and the other factories; callers
// set them afterwards.
ColliderDesc ColliderDesc::box(ObjectId owner, glm::vec3 centre, glm::vec3 size) {
    ColliderDesc c;
    c.owner = owner;
    c.shape = ShapeKind::Box;
    c.centre = centre;
    c.size = size;
    return c;
}

ColliderDesc ColliderDesc::sphere(ObjectId owner, glm::vec3 centre, float radius) {
    ColliderDesc c;
    c.owner = owner;
    c.shape = ShapeKind::Sphere;
    c.centre = centre;
    c.radius = radius;
    return c;
}

ColliderDesc ColliderDesc::capsule(ObjectId owner, glm::vec3 centre, float radius, float height, Axis axis) {
    ColliderDesc c;
    c.owner = owner;
    c.shape = ShapeKind::Capsule;
    c.centre = centre;
    c.radius = radius;
    c.height = height;
    c.axis = axis;
    return c;
}

// The mesh is shared, not copied, and a null pointer is caught only later, by checkShape.
ColliderDesc ColliderDesc::triangles(ObjectId owner, std::shared_ptr<const TriangleMesh> mesh) {
    ColliderDesc c;
    c.owner = owner;
    c.shape = ShapeKind::Mesh;
    c.mesh = std::move(mesh);
    return c;
}

BodyKind bodyKind(float mass, bool kinematic) {
    // Kinematic wins over mass, so a kinematic body with mass 5 is not dynamic.
    if (kinematic) return BodyKind::Kinematic;
    // A negative or NaN mass would come out as static here, which is why checkBodyDesc refuses
    // both before it calls this.
    return mass > 0.0f ? BodyKind::Dynamic : BodyKind::Static;
}

std::string checkBodyDesc(const BodyDesc& desc) {
    if (!usable(desc.pose)) return "body pose must be finite with a non-zero rotation";
    if (!std::isfinite(desc.mass) || desc.mass < 0.0f) return "body mass must be finite and >= 0";

    int solids = 0;
    bool hasMesh = false;
    for (std::size_t i = 0; i < desc.colliders.size(); ++i) {
        const ColliderDesc& c = desc.colliders[i];
        // The index counts from 0, so the second collider's message starts with "collider 1: ".
        const std::string where = "collider " + std::to_string(i) + ": ";
        if (!usable(c.local)) return where + "local pose must be finite with a non-zero rotation";
        if (!isFinite(c.centre)) return where + "centre must be finite";
        // The layer is a bit mask, and 0 would put the collider in no layer.
        if (c.layer == 0) return where + "layer must have at least one bit";
        if (std::string shape = checkShape(c); !shape.empty()) return where + shape;
        if (!c.trigger) ++solids;
        hasMesh = hasMesh || c.shape == ShapeKind::Mesh;
    }
    // A mesh gives no usable inertia and hides which collider a contact point belongs to.
    if (hasMesh && bodyKind(desc.mass, desc.kinematic) != BodyKind::Static)
        return "a mesh collider needs a static body (mass 0, not kinematic)";
    // The mesh is itself counted as solid, because checkShape refuses mesh triggers. A mesh with
    // two box triggers gives 1 and passes; a mesh with a solid box, or two meshes, gives 2 and
    // fails.
    if (hasMesh && solids > 1) return "a mesh collider must be its body's only solid collider";
    return {};
}

}  // namespace platform
