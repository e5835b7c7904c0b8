#pragma once
// What the caller hands `PhysicsWorld::addBody`: a body and its colliders as plain data. The
// world copies what it needs; a mesh is shared, not copied.

#include <memory>
#include <string>
#include <vector>

#include "platform/physics/physics_types.h"

namespace platform {

/// Triangles for a static mesh collider, in the collider's space (m). Three indices a triangle.
struct TriangleMesh {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
};

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

/// The axis a capsule's length runs along, in collider space.
enum class Axis { X, Y, Z };

/// One collider. Its shape sits at `centre` in collider space; the collider's space sits at
/// `local` relative to the body (a collider on a child object of the body's object).
struct ColliderDesc {
    /// Scene object carrying the collider; may differ from the body's owner.
    ObjectId owner = 0;
    ShapeKind shape = ShapeKind::Box;
    /// Collider space relative to the body; identity for a collider on the body's own object.
    Pose local;
    /// Shape centre in collider space (m); changeable later with `setColliderCentre`.
    glm::vec3 centre{0.0f};
    /// Box: full edge lengths (m), each > 0.
    glm::vec3 size{1.0f};
    /// Sphere and capsule radius (m), > 0.
    float radius = 0.5f;
    /// Capsule: total length including both caps (m); below 2 * radius it is a sphere.
    float height = 2.0f;
    /// Capsule: the axis its length runs along.
    Axis axis = Axis::Y;
    /// Mesh: the triangles; only for the single solid collider of a static body.
    std::shared_ptr<const TriangleMesh> mesh;
    /// A trigger reports overlaps and pushes nothing.
    bool trigger = false;
    /// Layers this collider sits on (bits); not 0.
    LayerMask layer = kDefaultLayer;
    /// Layers this collider collides with (bits); 0 = nothing.
    LayerMask mask = kAllLayers;

    /// A box of full edge lengths `size` (m) centred at `centre`.
    static ColliderDesc box(ObjectId owner, glm::vec3 centre, glm::vec3 size);
    /// A sphere of `radius` (m) centred at `centre`.
    static ColliderDesc sphere(ObjectId owner, glm::vec3 centre, float radius);
    /// A capsule `height` long (m, caps included) along `axis`.
    static ColliderDesc capsule(ObjectId owner, glm::vec3 centre, float radius, float height, Axis axis);
    /// A static triangle mesh; `mesh` must not be null.
    static ColliderDesc triangles(ObjectId owner, std::shared_ptr<const TriangleMesh> mesh);
};

/// One body. `mass` 0 and not kinematic = static: level geometry and volumes that never move.
struct BodyDesc {
    /// Scene object carrying the body.
    ObjectId owner = 0;
    /// kg, >= 0; 0 = static (or kinematic when `kinematic`). Kept while kinematic, used again
    /// when the body turns dynamic.
    float mass = 0.0f;
    bool kinematic = false;
    /// World pose of the body's origin, which is also its centre of mass.
    Pose pose;
    /// Dynamic bodies at rest may sleep (stop simulating until touched); false keeps one awake,
    /// as a car's chassis must be.
    bool allowSleep = true;
    /// Zero or more colliders; a body without solid colliders collides with nothing.
    std::vector<ColliderDesc> colliders;
};

/// Why `desc` cannot become a body, or an empty string when it can.
std::string checkBodyDesc(const BodyDesc& desc);

/// The kind a body with this mass and flag has.
BodyKind bodyKind(float mass, bool kinematic);

}  // namespace platform
