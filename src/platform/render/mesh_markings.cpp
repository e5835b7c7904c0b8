/*
 * Turns road markings into flat polygons at the paint's lift height. Lines, dashes, bay outlines
 * and zebra stripes are all built from addStripe rectangles, while the arrow passes its shaft and
 * head straight to addPaint. addPaint settles the winding for every marking before
 * MeshData::addPolygon stores it. Unusable sizes produce an empty mesh.
 */
#include "platform/render/mesh_markings.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace platform {
namespace {

glm::vec3 ground(glm::vec2 p, float lift) {
    return {p.x, lift, p.y};
}

// Adds a flat convex ground polygon facing up, whichever way round its corners are listed.
void addPaint(MeshData& mesh, std::initializer_list<glm::vec2> corners, const PaintStyle& style) {
    std::vector<glm::vec3> points;
    for (glm::vec2 c : corners) points.push_back(ground(c, style.lift));
    float up = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec3& p = points[i];
        const glm::vec3& q = points[(i + 1) % points.size()];
        // This is the Y part of Newell's normal, twice the signed area; the other parts cancel
        // because every corner has the same height. A negative sum means clockwise seen from
        // above.
        up += (p.z - q.z) * (p.x + q.x);
    }
    if (up < 0.0f) std::reverse(points.begin(), points.end());
    mesh.addPolygon(points, style.colour);
}

void addStripe(MeshData& mesh, glm::vec2 from, glm::vec2 to, const PaintStyle& style) {
    const glm::vec2 along = to - from;
    const float length = glm::length(along);
    if (length <= 1e-6f || style.lineWidth <= 0.0f) return;
    const glm::vec2 dir = along / length;
    // For a line along +Z with width 0.12, dir is (0, 1) and side is (0.06, 0), so the paint
    // reaches 0.06 to each side of the line.
    const glm::vec2 side = glm::vec2(dir.y, -dir.x) * (style.lineWidth * 0.5f);
    addPaint(mesh, {from - side, to - side, to + side, from + side}, style);
}

}  // namespace

MeshData makeStripe(glm::vec2 from, glm::vec2 to, const PaintStyle& style) {
    MeshData mesh;
    addStripe(mesh, from, to, style);
    return mesh;
}

MeshData makeDashedLine(glm::vec2 from, glm::vec2 to, float dash, float gap, const PaintStyle& style) {
    MeshData mesh;
    const float length = glm::length(to - from);
    if (length <= 1e-6f || dash <= 0.0f || gap < 0.0f) return mesh;
    const glm::vec2 dir = (to - from) / length;
    // With length 4, dash 2 and gap 1, paint covers 0 to 2 and 3 to 4. The check above keeps the
    // step positive.
    for (float start = 0.0f; start < length; start += dash + gap) {
        addStripe(mesh, from + dir * start, from + dir * std::min(start + dash, length), style);
    }
    return mesh;
}

MeshData makeBayOutline(glm::vec2 size, bool openEntrance, const PaintStyle& style) {
    MeshData mesh;
    const glm::vec2 h = glm::abs(size) * 0.5f;
    const float w = style.lineWidth * 0.5f;
    // Side lines run the full length; the end lines fit between them so nothing overlaps.
    addStripe(mesh, {-h.x, h.y + w}, {-h.x, -h.y - w}, style);
    // For a 2.4 x 5 bay with 0.12 lines, the sides span z = -2.56 to 2.56 and the end lines x =
    // -1.14 to 1.14.
    addStripe(mesh, {h.x, -h.y - w}, {h.x, h.y + w}, style);
    addStripe(mesh, {-h.x + w, -h.y}, {h.x - w, -h.y}, style);
    if (!openEntrance) addStripe(mesh, {h.x - w, h.y}, {-h.x + w, h.y}, style);
    return mesh;
}

MeshData makeArrow(float length, float width, const PaintStyle& style) {
    MeshData mesh;
    const float l = std::abs(length), hw = std::abs(width) * 0.5f;
    if (l <= 0.0f || hw <= 0.0f) return mesh;
    const float tip = l * 0.5f, headBase = tip - l / 3.0f, tail = -l * 0.5f;
    // This is half the shaft's width; the cap keeps the shaft narrower than the head when the
    // arrow is slim.
    const float shaft = std::min(style.lineWidth, hw * 0.9f);
    addPaint(mesh, {{-shaft, tail}, {shaft, tail}, {shaft, headBase}, {-shaft, headBase}}, style);
    addPaint(mesh, {{-hw, headBase}, {hw, headBase}, {0.0f, tip}}, style);
    return mesh;
}

MeshData makeZebraCrossing(glm::vec2 size, float stripeWidth, float gap, const PaintStyle& style) {
    MeshData mesh;
    const glm::vec2 s = glm::abs(size);
    if (stripeWidth <= 0.0f || gap < 0.0f || stripeWidth > s.x || s.y <= 0.0f) return mesh;
    // The extra gap in the numerator accounts for the last stripe needing none after it. For 4 m
    // with stripe and gap 0.5, count is 4 and used is 3.5, leaving 0.25 m bare at each end.
    const int count = static_cast<int>(std::floor((s.x + gap) / (stripeWidth + gap)));
    const float used = static_cast<float>(count) * stripeWidth + static_cast<float>(count - 1) * gap;
    PaintStyle stripe = style;
    stripe.lineWidth = stripeWidth;
    for (int i = 0; i < count; ++i) {
        const float x = -used * 0.5f + stripeWidth * 0.5f + static_cast<float>(i) * (stripeWidth + gap);
        addStripe(mesh, {x, s.y * 0.5f}, {x, -s.y * 0.5f}, stripe);
    }
    return mesh;
}

}  // namespace platform
