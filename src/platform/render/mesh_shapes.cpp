/*
 * Builds boxes, frustums, wedges, planes and spheres centred on the origin. Flat faces end in
 * MeshData::addPolygon, most of them by way of addOutwardFace, which fixes their winding; smooth
 * frustum sides and smooth spheres share vertices between triangles and therefore write vertices
 * and indices themselves. A box is a bevelled box without bevel and a cylinder is a frustum with
 * equal radii, so changes to those two builders affect both shapes.
 */
#include "platform/render/mesh_shapes.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Adds a convex planar face, turning it round when needed so that it faces away from `interior`
// (a point inside the convex solid). Lets the builders list corners in any order.
void addOutwardFace(MeshData& mesh, std::vector<glm::vec3> corners, glm::vec3 interior) {
    // The corners must still follow the outline in one direction or the other, since the triangle
    // fans here and in addPolygon join them in sequence. Only the direction is corrected.
    glm::vec3 centroid(0.0f);
    for (const glm::vec3& p : corners) centroid += p;
    centroid /= static_cast<float>(corners.size());
    glm::vec3 normal(0.0f);
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
        normal += glm::cross(corners[i] - corners[0], corners[i + 1] - corners[0]);
    }
    // The centroid minus the interior point points outward for a convex solid, so a negative dot
    // product means the face looks inward.
    if (glm::dot(normal, centroid - interior) < 0.0f) std::reverse(corners.begin(), corners.end());
    mesh.addPolygon(corners);
}

// A point on a Y-axis circle; angle grows counter-clockwise seen from above (+X towards -Z).
glm::vec3 ring(float radius, float angle, float y) {
    return {radius * std::cos(angle), y, -radius * std::sin(angle)};
}

}  // namespace

MeshData makeBox(glm::vec3 size) {
    return makeBevelledBox(size, 0.0f);
}

MeshData makeBevelledBox(glm::vec3 size, float bevel) {
    const glm::vec3 h = glm::abs(size) * 0.5f;
    // Stopping short of the smallest half extent leaves every inset face some area: a 2 x 1 x 1
    // box allows a bevel of at most 0.49.
    const float b = std::clamp(bevel, 0.0f, 0.98f * std::min({h.x, h.y, h.z}));
    MeshData mesh;
    // The corner with signs s, pushed out along `axis`: where that face's inset rectangle ends.
    auto corner = [&](glm::vec3 s, int axis) {
        // With half size 1 and bevel 0.1, signs (1, 1, 1) give (1, 0.9, 0.9) for axis 0 and (0.9,
        // 1, 0.9) for axis 1. Faces, strips and corner triangles all use these points, so they
        // meet without gaps.
        glm::vec3 p = (h - glm::vec3(b)) * s;
        p[axis] = h[axis] * s[axis];
        return p;
    };
    const float signs[2] = {-1.0f, 1.0f};
    // Six inset faces.
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float side : signs) {
            std::vector<glm::vec3> face;
            // The sign pairs walk around the rectangle; listing them row by row would make the
            // outline cross itself.
            for (auto [su, sv] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
                glm::vec3 s(0.0f);
                s[axis] = side;
                s[u] = su;
                s[v] = sv;
                face.push_back(corner(s, axis));
            }
            addOutwardFace(mesh, face, glm::vec3(0.0f));
        }
    }
    // Without a bevel the three points at each corner coincide, so strips and corner triangles
    // would have no area.
    if (b <= 0.0f) return mesh;
    // Twelve edge strips, each joining the two faces that meet along an edge running along `along`.
    for (int along = 0; along < 3; ++along) {
        const int p = (along + 1) % 3, q = (along + 2) % 3;
        for (float sp : signs) {
            for (float sq : signs) {
                glm::vec3 lo(0.0f), hi(0.0f);
                lo[along] = -1.0f;
                hi[along] = 1.0f;
                lo[p] = hi[p] = sp;
                lo[q] = hi[q] = sq;
                // The first two points lie on the face across p and the last two on the face
                // across q, in outline order.
                addOutwardFace(mesh, {corner(lo, p), corner(hi, p), corner(hi, q), corner(lo, q)},
                               glm::vec3(0.0f));
            }
        }
    }
    // Eight corner triangles.
    for (float sx : signs) {
        for (float sy : signs) {
            for (float sz : signs) {
                const glm::vec3 s(sx, sy, sz);
                addOutwardFace(mesh, {corner(s, 0), corner(s, 1), corner(s, 2)}, glm::vec3(0.0f));
            }
        }
    }
    return mesh;
}

MeshData makeCylinder(float radius, float height, int segments, Shading shading) {
    return makeFrustum(radius, radius, height, segments, shading);
}

MeshData makeFrustum(float bottomRadius, float topRadius, float height, int segments, Shading shading) {
    // Three segments are the fewest that enclose a volume, giving a triangular prism or pyramid.
    const int n = std::clamp(segments, 3, 256);
    const float rb = std::max(bottomRadius, 0.0f), rt = std::max(topRadius, 0.0f);
    const float y0 = -std::abs(height) * 0.5f, y1 = -y0;
    const float step = glm::two_pi<float>() / static_cast<float>(n);
    MeshData mesh;

    if (shading == Shading::Flat) {
        for (int i = 0; i < n; ++i) {
            const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
            if (rt <= 0.0f) {
                // The top ring has shrunk to a point, so a quad would repeat that corner.
                mesh.addTriangle(ring(rb, a0, y0), ring(rb, a1, y0), glm::vec3(0.0f, y1, 0.0f));
            } else if (rb <= 0.0f) {
                // A quad here would begin with two equal corners, and addPolygon drops a polygon
                // whose first edge has no length.
                mesh.addTriangle(glm::vec3(0.0f, y0, 0.0f), ring(rt, a1, y1), ring(rt, a0, y1));
            } else {
                mesh.addQuad(ring(rb, a0, y0), ring(rb, a1, y0), ring(rt, a1, y1), ring(rt, a0, y1));
            }
        }
    } else {
        // One column of two vertices per seam, normals tilted by the side's slope.
        const float slope = (rb - rt) / std::max(y1 - y0, 1e-6f);
        // There are n + 1 columns: the last repeats the first one's position but carries u = 1
        // instead of 0, so a texture does not run backwards across the final segment.
        for (int i = 0; i <= n; ++i) {
            const float a = step * static_cast<float>(i);
            // Bottom radius 1, top radius 0 and height 1 give slope 1, a normal tilted 45 degrees
            // upward; a cylinder's slope is 0, so its normals stay level.
            const glm::vec3 normal = glm::normalize(glm::vec3(std::cos(a), slope, -std::sin(a)));
            const float u = static_cast<float>(i) / static_cast<float>(n);
            mesh.vertices.push_back({ring(rb, a, y0), normal, glm::vec4(1.0f), {u, 0.0f}});
            mesh.vertices.push_back({ring(rt, a, y1), normal, glm::vec4(1.0f), {u, 1.0f}});
        }
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) {
            const std::uint32_t b0 = 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
            // Each triangle has its base on one ring, so it is left out when that ring is a single
            // point and the triangle would have no area.
            if (rb > 0.0f) mesh.indices.insert(mesh.indices.end(), {b0, b1, t1});
            if (rt > 0.0f) mesh.indices.insert(mesh.indices.end(), {b0, t1, t0});
        }
    }
    // Caps: counter-clockwise from above for the top, reversed for the bottom.
    std::vector<glm::vec3> top, bottom;
    for (int i = 0; i < n; ++i) {
        top.push_back(ring(rt, step * static_cast<float>(i), y1));
        // Counting the angle down makes this ring counter-clockwise seen from below. The caps get
        // their own vertices from addPolygon, which keeps the rim sharp even with smooth sides.
        bottom.push_back(ring(rb, step * static_cast<float>(n - i), y0));
    }
    if (rt > 0.0f) mesh.addPolygon(top);
    if (rb > 0.0f) mesh.addPolygon(bottom);
    return mesh;
}

MeshData makeWedge(glm::vec3 size) {
    const glm::vec3 h = glm::abs(size) * 0.5f;
    const glm::vec3 frontLow[2] = {{-h.x, -h.y, h.z}, {h.x, -h.y, h.z}};
    const glm::vec3 backLow[2] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}};
    const glm::vec3 backHigh[2] = {{-h.x, h.y, -h.z}, {h.x, h.y, -h.z}};
    // The solid's centroid: a point strictly inside even though the box centre lies on the slope.
    const glm::vec3 inside(0.0f, -h.y / 3.0f, -h.z / 3.0f);
    MeshData mesh;
    // The wedge is full height at -Z and falls to nothing at +Z. Using the box centre as the
    // interior point would give the sloping face a dot product of zero, leaving its direction
    // undecided.
    addOutwardFace(mesh, {frontLow[0], frontLow[1], backLow[1], backLow[0]}, inside);
    addOutwardFace(mesh, {backLow[0], backLow[1], backHigh[1], backHigh[0]}, inside);
    addOutwardFace(mesh, {frontLow[0], frontLow[1], backHigh[1], backHigh[0]}, inside);
    // Both ends list their corners in the same order, so one of them is wound inward and relies on
    // addOutwardFace to turn it.
    for (int side = 0; side < 2; ++side)
        addOutwardFace(mesh, {frontLow[side], backLow[side], backHigh[side]}, inside);
    return mesh;
}

MeshData makePlane(glm::vec2 size) {
    const glm::vec2 h = glm::abs(size) * 0.5f;
    MeshData mesh;
    // The second size component runs along Z. This order faces the plane towards +Y, with u
    // growing along +X and v towards -Z.
    mesh.addQuad({-h.x, 0.0f, h.y}, {h.x, 0.0f, h.y}, {h.x, 0.0f, -h.y}, {-h.x, 0.0f, -h.y});
    return mesh;
}

MeshData makeSphere(float radius, int detail, Shading shading) {
    // Icosahedron: 12 corners on three golden rectangles.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<glm::vec3> points = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                     {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                     {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::array<std::uint32_t, 3>> faces = {
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    // On the unit sphere a point also serves as its own normal; the radius is applied only when
    // vertices are written.
    for (glm::vec3& p : points) p = glm::normalize(p);

    // Each pass splits every triangle into four, sharing edge midpoints between neighbours.
    for (int pass = 0; pass < std::clamp(detail, 0, 4); ++pass) {
        // The table lasts for one pass, because splitting replaces the edges it describes. Points
        // are only ever appended, so older indices remain valid.
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> midpoints;
        auto midpoint = [&](std::uint32_t a, std::uint32_t b) {
            // Ordering the pair lets both neighbours find the same midpoint although they walk the
            // shared edge in opposite directions.
            const auto key = std::minmax(a, b);
            auto [it, added] = midpoints.try_emplace(key, static_cast<std::uint32_t>(points.size()));
            // The new point lands at the index just stored in the table. Normalising lifts it from
            // the chord onto the sphere; otherwise splitting would add triangles without adding
            // roundness.
            if (added) points.push_back(glm::normalize(points[a] + points[b]));
            return it->second;
        };
        std::vector<std::array<std::uint32_t, 3>> finer;
        finer.reserve(faces.size() * 4);
        for (const auto& f : faces) {
            const std::uint32_t ab = midpoint(f[0], f[1]), bc = midpoint(f[1], f[2]),
                                ca = midpoint(f[2], f[0]);
            // Three corner triangles and the middle one all keep the parent's winding.
            finer.push_back({f[0], ab, ca});
            finer.push_back({f[1], bc, ab});
            finer.push_back({f[2], ca, bc});
            finer.push_back({ab, bc, ca});
        }
        faces = std::move(finer);
    }

    MeshData mesh;
    const float r = std::abs(radius);
    if (shading == Shading::Flat) {
        for (const auto& f : faces)
            addOutwardFace(mesh, {points[f[0]] * r, points[f[1]] * r, points[f[2]] * r}, {});
        return mesh;
    }
    for (const glm::vec3& p : points) {
        // Equirectangular uv: u around the axis, v from the south pole up.
        const glm::vec2 uv(0.5f + std::atan2(-p.z, p.x) / glm::two_pi<float>(),
                           0.5f + std::asin(p.y) / glm::pi<float>());
        mesh.vertices.push_back({p * r, p, glm::vec4(1.0f), uv});
    }
    for (const auto& f : faces) {
        // The face normal is compared with the direction of a corner from the centre. Unit points
        // are used, so the result does not depend on the radius.
        const bool outward =
            glm::dot(glm::cross(points[f[1]] - points[f[0]], points[f[2]] - points[f[0]]), points[f[0]]) > 0;
        mesh.indices.insert(mesh.indices.end(), {f[0], outward ? f[1] : f[2], outward ? f[2] : f[1]});
    }
    return mesh;
}

}  // namespace platform
