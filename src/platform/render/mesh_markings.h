#pragma once
// Painted road markings as thin flat geometry lying just above a ground plane at y = 0: crisp at
// any distance (no texture to blur), merged with MeshData::append into one mesh per car park.
// Ground coordinates are (x, z) in metres; every marking faces +Y.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/mesh_data.h"

namespace platform {

/// How paint looks.
struct PaintStyle {
    /// Width of a painted line, metres (> 0).
    float lineWidth = 0.12f;
    /// Height above y = 0, metres: enough to win the depth test against the ground, too little
    /// to see. 0.01 holds up to about 100 m from a camera with a 0.1 m near plane.
    float lift = 0.01f;
    /// Vertex colour of the paint (multiplies the draw colour), sRGB 0..1.
    glm::vec4 colour{1.0f};
};

/// A straight line of paint from `from` to `to`, its ends square; empty when they coincide.
MeshData makeStripe(glm::vec2 from, glm::vec2 to, const PaintStyle& style);

/// A dashed line from `from` to `to`: `dash` metres painted, `gap` metres bare (both > 0),
/// starting with a dash; the last dash is cut at `to`.
MeshData makeDashedLine(glm::vec2 from, glm::vec2 to, float dash, float gap, const PaintStyle& style);

/// A parking bay's outline centred on the origin: `size` = (width along x, length along z),
/// lines centred on the rectangle's edges. With `openEntrance` the +Z edge is left unpainted.
MeshData makeBayOutline(glm::vec2 size, bool openEntrance, const PaintStyle& style);

/// A solid arrow centred on the origin pointing along +Z: `length` metres tip to tail, head
/// `width` metres across and a third of the length long, shaft style.lineWidth * 2 wide.
MeshData makeArrow(float length, float width, const PaintStyle& style);

/// A zebra crossing filling `size` (x across the road, z along the stripes) with stripes
/// `stripeWidth` wide and `gap` apart, centred on the origin; stripes that do not fit whole are
/// left out.
MeshData makeZebraCrossing(glm::vec2 size, float stripeWidth, float gap, const PaintStyle& style);

}  // namespace platform
