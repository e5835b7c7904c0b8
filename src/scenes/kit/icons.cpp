/*
 * Draws each icon as a signed distance function and turns the distances into an anti-aliased alpha
 * picture. Small primitives give the distance to a circle, box, segment or triangle; unite and cut
 * combine them, and shape composes one icon from them at a single point. draw samples shape at
 * each pixel centre, and icon keeps the result so that a given kind and size is drawn once.
 * Distances stay in icon units until draw converts them to pixels, so a scaled shape must scale
 * its distance back.
 */
#include "scenes/kit/icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>

#include <glm/glm.hpp>

namespace kit {

namespace {

using glm::vec2;
// Signed distances in icon units (the icon spans -1..1, y down); negative inside.
float circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }
// The half size is shrunk by the rounding and the result grown by it again, so rounding leaves the
// outer size alone. With half width 0.16 and rounding 0.08, a point 0.2 to the side gives 0.12 -
// 0.08 = 0.04, just as without rounding.
float box(vec2 p, vec2 c, vec2 half, float round = 0.0f) {
    vec2 d = glm::abs(p - c) - half + vec2(round);
    return glm::length(glm::max(d, vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) - round;
}
float segment(vec2 p, vec2 a, vec2 b, float r) {
    vec2 pa = p - a, ba = b - a;
    // Clamping the projection to the two ends gives the stroke round caps. The ends must differ,
    // or this divides by zero.
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}
float triangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    vec2 ab = b - a, ac = c - a;
    if (ab.x * ac.y - ab.y * ac.x < 0.0f) std::swap(b, c);  // either winding works
    auto edge = [&](vec2 e0, vec2 e1) {
        // This normal points outwards only for the winding that the swap above ensures. Two equal
        // corners would leave it undefined.
        vec2 e = e1 - e0, n = glm::normalize(vec2(e.y, -e.x));
        return glm::dot(p - e0, n);
    };
    // Inside is where every edge distance is negative.
    return std::max({edge(a, b), edge(b, c), edge(c, a)});
}
// The nearer shape wins, so a point is inside the union when it is inside either one.
float unite(float a, float b) { return std::min(a, b); }
// Negating b turns it inside out, leaving the part of a that lies outside b.
float cut(float a, float b) { return std::max(a, -b); }

// The width is measured to each side of the radius: 0.68 with 0.13 covers 0.55 to 0.81.
float ring(vec2 p, vec2 c, float r, float w) { return std::abs(circle(p, c, r)) - w; }

/// A five-pointed star of tip radius 0.82 round the origin.
float star(vec2 p) {
    // Each point's inner corners and tip, worked out once rather than at every pixel.
    struct Point {
        vec2 l, tip, r;
    };
    static const std::array<Point, 5> points = [] {
        std::array<Point, 5> out;
        for (int i = 0; i < 5; ++i) {
            // Starts a quarter turn back, which is straight up with y down, and steps a fifth of a
            // turn; the inner corners lie a tenth of a turn to either side of the tip.
            float a = -1.5708f + float(i) * 1.2566f;
            out[size_t(i)] = {{std::cos(a - 0.6283f) * 0.33f, std::sin(a - 0.6283f) * 0.33f},
                              {std::cos(a) * 0.82f, std::sin(a) * 0.82f},
                              {std::cos(a + 0.6283f) * 0.33f, std::sin(a + 0.6283f) * 0.33f}};
        }
        return out;
    }();
    float d = 1e9f;
    for (const Point& point : points) d = unite(d, triangle(p, point.l, point.tip, point.r));
    // The five triangles leave a pentagon open in the middle, and this disc, slightly wider than
    // the inner corners' 0.33, fills it.
    return unite(d, circle(p, {0, 0}, 0.34f));
}

float shape(Icon icon, vec2 p) {
    switch (icon) {
        case Icon::Pause: return unite(box(p, {-0.32f, 0}, {0.16f, 0.62f}, 0.08f), box(p, {0.32f, 0}, {0.16f, 0.62f}, 0.08f));
        // Subtracting from a distance grows the shape by that much on every side.
        case Icon::Play: return triangle(p, {-0.45f, -0.65f}, {0.7f, 0.0f}, {-0.45f, 0.65f}) - 0.04f;
        case Icon::Home: {
            float roof = triangle(p, {-0.8f, -0.05f}, {0.0f, -0.78f}, {0.8f, -0.05f});
            float body = box(p, {0, 0.35f}, {0.52f, 0.42f}, 0.04f);
            // The door's lower edge, 0.5 + 0.27 = 0.77, matches the body's, so the cut opens at
            // the bottom.
            float door = box(p, {0, 0.5f}, {0.14f, 0.27f});
            return cut(unite(roof, body), door);
        }
        case Icon::Retry: {
            float arc = ring(p, {0, 0.05f}, 0.55f, 0.12f);
            arc = cut(arc, box(p, {0.45f, -0.55f}, {0.42f, 0.4f}));  // open at the top right
            float head = triangle(p, {0.08f, -0.88f}, {0.55f, -0.5f}, {0.05f, -0.2f});
            return unite(arc, head);
        }
        case Icon::Next: {
            float a = triangle(p, {-0.75f, -0.6f}, {0.05f, 0.0f}, {-0.75f, 0.6f});
            float b = triangle(p, {-0.05f, -0.6f}, {0.75f, 0.0f}, {-0.05f, 0.6f});
            return unite(a, b) - 0.03f;
        }
        case Icon::Close:
            return unite(segment(p, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.14f), segment(p, {0.55f, -0.55f}, {-0.55f, 0.55f}, 0.14f));
        case Icon::Coin: {
            // A minted face: a full disc with a groove inside its rim and a star struck in the middle.
            float face = cut(circle(p, {0, 0}, 0.84f), ring(p, {0, 0}, 0.66f, 0.045f));
            // Dividing the point halves the star, to a tip radius of 0.41, and multiplying the
            // result brings the distance back to icon units; without that the soft edge would come
            // out half as wide.
            return cut(face, star(p / 0.5f) * 0.5f);
        }
        case Icon::Camera: {
            float body = box(p, {0, 0.1f}, {0.78f, 0.5f}, 0.12f);
            float lens = circle(p, {0, 0.1f}, 0.28f);
            float top = box(p, {-0.25f, -0.48f}, {0.22f, 0.12f}, 0.04f);
            // The small disc is added after the lens is cut out, or the cut would remove it too.
            return unite(cut(body, lens), unite(top, circle(p, {0, 0.1f}, 0.14f)));
        }
        case Icon::Wheel: {
            float rim = ring(p, {0, 0}, 0.68f, 0.13f);
            float hub = circle(p, {0, 0}, 0.18f);
            float spokes = unite(segment(p, {-0.6f, 0}, {0.6f, 0}, 0.09f), segment(p, {0, 0}, {0, 0.6f}, 0.09f));
            return unite(rim, unite(hub, spokes));
        }
        case Icon::Pedals:
            return unite(box(p, {-0.35f, 0.15f}, {0.22f, 0.5f}, 0.1f), box(p, {0.35f, 0.25f}, {0.22f, 0.4f}, 0.1f));
        case Icon::Star: return star(p);
        case Icon::Lock: {
            float body = box(p, {0, 0.3f}, {0.55f, 0.42f}, 0.1f);
            float shackle = cut(ring(p, {0, -0.15f}, 0.34f, 0.1f), box(p, {0, 0.25f}, {0.6f, 0.4f}));
            return cut(unite(body, shackle), circle(p, {0, 0.28f}, 0.1f));
        }
        case Icon::Video: {
            float body = box(p, {-0.15f, 0}, {0.5f, 0.42f}, 0.1f);
            float lens = triangle(p, {0.3f, 0.0f}, {0.82f, -0.4f}, {0.82f, 0.4f});
            return unite(body, lens);
        }
        case Icon::Gear: {
            float d = ring(p, {0, 0}, 0.45f, 0.16f);
            for (int i = 0; i < 8; ++i) {
                float a = float(i) * 0.7854f;
                vec2 dir{std::cos(a), std::sin(a)};
                // Each tooth starts inside the rim, which reaches 0.61, so that no gap shows
                // between them.
                d = unite(d, segment(p, dir * 0.5f, dir * 0.78f, 0.12f));
            }
            return d;
        }
        case Icon::Brush: {
            // A paintbrush held at a slant: the handle up to the right, the bristles' tip down left.
            float handle = segment(p, {0.74f, -0.74f}, {0.2f, -0.2f}, 0.11f);
            float ferrule = segment(p, {0.2f, -0.2f}, {0.02f, -0.02f}, 0.19f);
            float bristles = unite(circle(p, {-0.16f, 0.16f}, 0.24f),
                                   triangle(p, {-0.36f, -0.02f}, {0.02f, 0.36f}, {-0.74f, 0.74f}));
            return unite(handle, unite(cut(ferrule, segment(p, {0.14f, -0.26f}, {0.26f, -0.14f}, 0.03f)), bristles));
        }
    }
    // A value outside the enum counts as outside the shape everywhere and yields a clear picture.
    return 1.0f;
}

std::shared_ptr<const platform::Image> draw(Icon kind, int pixels) {
    // Clear pixels are white too, so filtering at the edges does not mix in a dark fringe.
    auto img = std::make_shared<platform::Image>(platform::Image::filled(pixels, pixels, {255, 255, 255, 0}));
    const float unit = 2.0f / float(pixels);  // icon units per pixel
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x) {
            vec2 p{(float(x) + 0.5f) * unit - 1.0f, (float(y) + 0.5f) * unit - 1.0f};
            // Coverage from the distance: a one-pixel soft edge.
            float d = shape(kind, p) / unit;
            // A pixel centre on the outline gets half coverage; half a pixel inside gives full,
            // half a pixel outside none.
            float a = std::clamp(0.5f - d, 0.0f, 1.0f);
            img->setPixel(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(a * 255.0f))});
        }
    return img;
}

}  // namespace

std::shared_ptr<const platform::Image> icon(Icon kind, int pixels) {
    static std::map<std::pair<Icon, int>, std::shared_ptr<const platform::Image>> cache;
    // Clamped before the lookup, so sizes 0 and 8 share one entry and draw never divides by zero.
    pixels = std::clamp(pixels, 8, 512);
    auto& slot = cache[{kind, pixels}];
    if (!slot) slot = draw(kind, pixels);
    return slot;
}

}  // namespace kit
