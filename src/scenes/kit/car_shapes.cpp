#include "scenes/kit/car_shapes.h"

#include <algorithm>
#include <cmath>

namespace scenes {

using namespace platform;

namespace {

constexpr float kLift = 0.01f;        // metres glass stands off its face, so it never fights it
constexpr float kFacingZ = 0.34f;     // an edge whose normal leans this far along z (70 degrees) is glazed

float signedArea(const Profile& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const glm::vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

/// The profile counter-clockwise in (z, y).
Profile counterClockwise(Profile p) {
    if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
    return p;
}

/// Adds a planar polygon facing away from `inside`.
void face(MeshData& m, std::vector<glm::vec3> corners, glm::vec3 inside) {
    if (corners.size() < 3) return;
    glm::vec3 normal(0), centre(0);
    for (size_t i = 0; i < corners.size(); ++i) {
        const glm::vec3 a = corners[i], b = corners[(i + 1) % corners.size()];
        normal += glm::vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
        centre += a;
    }
    centre /= float(corners.size());
    if (glm::dot(normal, centre - inside) < 0) std::reverse(corners.begin(), corners.end());
    m.addPolygon(corners);
}

/// Appends `c` unless it repeats the last corner (clipping through a corner yields it twice).
void keep(Profile& p, glm::vec2 c) {
    if (p.empty() || glm::distance(p.back(), c) > 1e-5f) p.push_back(c);
}

/// The part of a counter-clockwise polygon where dot(point, n) >= d.
Profile clip(const Profile& p, glm::vec2 n, float d) {
    Profile out;
    for (size_t i = 0; i < p.size(); ++i) {
        const glm::vec2 a = p[i], b = p[(i + 1) % p.size()];
        const float da = glm::dot(a, n) - d, db = glm::dot(b, n) - d;
        if (da >= 0) keep(out, a);
        if ((da >= 0) != (db >= 0)) keep(out, a + (b - a) * (da / (da - db)));
    }
    if (out.size() > 1 && glm::distance(out.front(), out.back()) < 1e-5f) out.pop_back();
    return out.size() >= 3 ? out : Profile{};
}

/// A convex counter-clockwise polygon with every edge moved `d` metres inwards.
Profile inset(const Profile& p, float d) {
    const size_t n = p.size();
    Profile out;
    if (n < 3) return out;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
        const glm::vec2 e0 = glm::normalize(b - a), e1 = glm::normalize(c - b);
        const glm::vec2 n0{-e0.y, e0.x}, n1{-e1.y, e1.x};  // inward normals
        // The corner moves along the bisector far enough to be d from both edges.
        const glm::vec2 bis = n0 + n1;
        const float along = glm::dot(bis, n0);
        out.push_back(along > 1e-4f ? b + bis * (d / along) : b + n0 * d);
    }
    // A polygon too small for its rim folds over: drop it.
    return signedArea(out) > 1e-4f ? out : Profile{};
}

struct Span {
    float low, high;
    float at(float y) const { return high > low ? (y - low) / (high - low) : 0.0f; }
};

Span heights(const Profile& p) {
    Span s{p[0].y, p[0].y};
    for (glm::vec2 c : p) s = {std::min(s.low, c.y), std::max(s.high, c.y)};
    return s;
}

float halfWidth(Taper t, Span s, float y) { return t.bottom + (t.top - t.bottom) * s.at(y); }

}  // namespace

MeshData makeProfileSolid(const Profile& raw, Taper taper) {
    MeshData m;
    if (raw.size() < 3) return m;
    const Profile p = counterClockwise(raw);
    const Span span = heights(p);
    glm::vec3 inside(0);
    for (glm::vec2 c : p) inside += glm::vec3(0, c.y, c.x);
    inside /= float(p.size());
    for (float side : {-1.0f, 1.0f}) {
        std::vector<glm::vec3> cap;
        for (glm::vec2 c : p) cap.push_back({side * halfWidth(taper, span, c.y), c.y, c.x});
        face(m, cap, inside);
    }
    for (size_t i = 0; i < p.size(); ++i) {
        const glm::vec2 a = p[i], b = p[(i + 1) % p.size()];
        const float wa = halfWidth(taper, span, a.y), wb = halfWidth(taper, span, b.y);
        face(m, {{-wa, a.y, a.x}, {wa, a.y, a.x}, {wb, b.y, b.x}, {-wb, b.y, b.x}}, inside);
    }
    return m;
}

MeshData makeCabinGlass(const Profile& raw, Taper taper, float beltY, int panes, float rim) {
    MeshData m;
    if (raw.size() < 3) return m;
    const Profile p = counterClockwise(raw);
    const Span span = heights(p);
    // Side windows: above the belt, within the rim, split by pillars as wide as two rims.
    const Profile side = inset(clip(p, {0, 1}, beltY), rim);
    if (!side.empty()) {
        float front = side[0].x, back = side[0].x;
        for (glm::vec2 c : side) front = std::max(front, c.x), back = std::min(back, c.x);
        panes = std::clamp(panes, 1, 6);
        const float pitch = (front - back) / float(panes);
        for (int k = 0; k < panes; ++k) {
            Profile pane = side;
            if (k > 0) pane = clip(pane, {1, 0}, back + pitch * float(k) + rim);
            if (k + 1 < panes) pane = clip(pane, {-1, 0}, -(back + pitch * float(k + 1) - rim));
            for (float s : {-1.0f, 1.0f}) {
                std::vector<glm::vec3> corners;
                for (glm::vec2 c : pane) corners.push_back({s * (halfWidth(taper, span, c.y) + kLift), c.y, c.x});
                face(m, corners, {0, pane[0].y, pane[0].x});
            }
        }
    }
    // Windscreen and rear window: the edges that face along the car.
    for (size_t i = 0; i < p.size(); ++i) {
        const glm::vec2 a = p[i], b = p[(i + 1) % p.size()];
        const glm::vec2 e = glm::normalize(b - a), out{e.y, -e.x};
        if (std::abs(out.x) < kFacingZ || glm::distance(a, b) < 3 * rim) continue;
        const glm::vec2 a2 = a + e * rim, b2 = b - e * rim;
        const glm::vec3 lift = glm::vec3(0, out.y, out.x) * kLift;
        const float wa = halfWidth(taper, span, a2.y) - rim, wb = halfWidth(taper, span, b2.y) - rim;
        face(m, {glm::vec3(-wa, a2.y, a2.x) + lift, glm::vec3(wa, a2.y, a2.x) + lift, glm::vec3(wb, b2.y, b2.x) + lift,
                 glm::vec3(-wb, b2.y, b2.x) + lift},
             glm::vec3(0, (a.y + b.y) / 2, (a.x + b.x) / 2) - glm::vec3(0, out.y, out.x));
    }
    return m;
}

}  // namespace scenes
