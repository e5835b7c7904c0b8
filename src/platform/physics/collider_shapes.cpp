/*
 * Builds the world's record of one collider: its settings in Bullet's types and a Bullet shape
 * chosen by kind. Boxes, spheres and capsules are built around their own origin, with the centre
 * kept beside them in the record. A mesh shape reads the caller's triangles in place, so the
 * record holds both the triangles and the interface to them.
 */
#include "platform/physics/collider_shapes.h"

#include <algorithm>

#include "platform/physics/bullet_math.h"

namespace platform {

namespace {

// Bullet's default margin sits inside a box; a thin box needs a thinner one to keep its size.
constexpr float kMargin = 0.04f;

std::unique_ptr<btCollisionShape> makeBox(glm::vec3 size) {
    const glm::vec3 half = size * 0.5f;
    auto box = std::make_unique<btBoxShape>(toBt(half));
    // A slab 0.1 m thick has a half extent of 0.05 and gets a margin of 0.025; from a half extent
    // of 0.08 up, kMargin applies.
    box->setMargin(std::min(kMargin, 0.5f * std::min({half.x, half.y, half.z})));
    return box;
}

std::unique_ptr<btCollisionShape> makeCapsule(float radius, float height, Axis axis) {
    // Bullet wants the length between the cap centres: height 2 with radius 0.5 gives 1, and
    // height 0.8 gives 0, a sphere.
    const float cylinder = std::max(0.0f, height - 2.0f * radius);
    switch (axis) {
        case Axis::X:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case Axis::Z:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        case Axis::Y:
            break;
    }
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

// Needs `record.mesh` set, with at least one vertex, since front() is taken.
void makeMesh(ColliderRecord& record) {
    static_assert(sizeof(btScalar) == sizeof(float) && sizeof(glm::vec3) == 3 * sizeof(float),
                  "the mesh's vertices are handed to a float build of Bullet as they are");
    const TriangleMesh& m = *record.mesh;
    // Bullet reads static triangles in place; it never writes through these pointers.
    auto data = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(m.indices.size() / 3),
        reinterpret_cast<int*>(const_cast<std::uint32_t*>(m.indices.data())),
        static_cast<int>(3 * sizeof(std::uint32_t)), static_cast<int>(m.vertices.size()),
        const_cast<btScalar*>(&m.vertices.front().x), static_cast<int>(sizeof(glm::vec3)));
    record.shape = std::make_unique<btBvhTriangleMeshShape>(data.get(), true);
    // The shape keeps a raw pointer to the interface, so the record must own it; moving the
    // unique_ptr leaves its address unchanged.
    record.meshData = std::move(data);
}

}  // namespace

ColliderRecord makeCollider(const ColliderDesc& desc) {
    ColliderRecord record;
    record.owner = desc.owner;
    record.trigger = desc.trigger;
    record.layer = desc.layer;
    record.mask = desc.mask;
    record.local = toBt(desc.local);
    record.centre = toBt(desc.centre);
    switch (desc.shape) {
        case ShapeKind::Box:
            record.shape = makeBox(desc.size);
            break;
        case ShapeKind::Sphere:
            record.shape = std::make_unique<btSphereShape>(desc.radius);
            break;
        case ShapeKind::Capsule:
            record.shape = makeCapsule(desc.radius, desc.height, desc.axis);
            break;
        case ShapeKind::Mesh:
            record.mesh = desc.mesh;
            makeMesh(record);
            break;
    }
    tagShape(*record.shape, desc.layer, desc.mask);
    return record;
}

}  // namespace platform
