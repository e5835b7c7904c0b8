#pragma once
// Procedural low-poly solids for props, cars and buildings. Every shape is centred on its
// bounding box at the origin, closed, with outward normals and counter-clockwise outside faces;
// vertex colours are white (the draw colour shows through) unless a builder takes a colour.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/mesh_data.h"

namespace platform {

/// Faceted (one normal per face) or smooth (normals averaged around the curve).
enum class Shading { Flat, Smooth };

/// A box of `size` metres (x, y, z; each > 0), 24 vertices, 12 triangles, uv 0..1 per face.
MeshData makeBox(glm::vec3 size);

/// A box of `size` metres whose 12 edges are cut by a 45-degree chamfer `bevel` metres wide
/// (clamped to 0..49% of the smallest side), flat-shaded: 6 faces, 12 edge strips, 8 corners.
/// With bevel 0 it is makeBox(size).
MeshData makeBevelledBox(glm::vec3 size, float bevel);

/// A cylinder along Y, `height` metres tall, with `segments` sides (clamped to 3..256) and caps.
MeshData makeCylinder(float radius, float height, int segments, Shading shading);

/// A truncated cone along Y: `bottomRadius` at y = -height/2, `topRadius` at +height/2
/// (either may be 0 for a pointed cone; both >= 0), `segments` sides (3..256), capped.
MeshData makeFrustum(float bottomRadius, float topRadius, float height, int segments, Shading shading);

/// A ramp on a `size` footprint (x width, z depth) rising from the floor along its +Z edge
/// to `size.y` high along its -Z edge: bottom, vertical back at -Z, slope, two side triangles.
MeshData makeWedge(glm::vec3 size);

/// A flat rectangle facing +Y at y = 0, `size` metres along x and z, uv 0..1 across it.
MeshData makePlane(glm::vec2 size);

/// A low-poly sphere of `radius` metres: an icosahedron subdivided `detail` times (clamped to
/// 0..4: 20, 80, 320, 1280, 5120 triangles).
MeshData makeSphere(float radius, int detail, Shading shading);

}  // namespace platform
