// Painted markings: flat paint facing up just above the ground, covering the area asked for and
// nothing else (paint outside a bay would point a player to the wrong spot).

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>

#include "platform/render/mesh_markings.h"

namespace {

using platform::MeshData;
using platform::PaintStyle;

// Every vertex faces up at the paint's height, every triangle is wound to be seen from above,
// and each triangle has its paint colour.
void expectFlatPaint(const MeshData& mesh, const PaintStyle& style) {
    ASSERT_FALSE(mesh.indices.empty());
    for (const platform::MeshVertex& v : mesh.vertices) {
        EXPECT_FLOAT_EQ(v.position.y, style.lift);
        EXPECT_GT(v.normal.y, 1.0f - 1e-6f);
        EXPECT_EQ(v.colour, style.colour);
    }
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
        const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << i / 3 << " faces down";
    }
}

// Painted area (x-z), from the triangles.
float paintedArea(const MeshData& mesh) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
        const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
        area += glm::cross(b - a, c - a).y * 0.5f;
    }
    return area;
}

TEST(Markings, AllLieFlatFacingUpInTheirColour) {
    PaintStyle style;
    style.lift = 0.02f;
    style.colour = {1.0f, 0.85f, 0.1f, 1.0f};
    expectFlatPaint(platform::makeStripe({0, 0}, {3, 4}, style), style);
    expectFlatPaint(platform::makeDashedLine({-5, 0}, {5, 0}, 1.0f, 0.5f, style), style);
    expectFlatPaint(platform::makeBayOutline({2.5f, 5.0f}, true, style), style);
    expectFlatPaint(platform::makeArrow(2.0f, 1.0f, style), style);
    expectFlatPaint(platform::makeZebraCrossing({4.0f, 3.0f}, 0.5f, 0.5f, style), style);
}

TEST(Markings, StripeCoversItsLengthTimesWidth) {
    PaintStyle style;
    style.lineWidth = 0.2f;
    EXPECT_NEAR(paintedArea(platform::makeStripe({0, 0}, {3, 4}, style)), 5.0f * 0.2f, 1e-4f);
    EXPECT_TRUE(platform::makeStripe({1, 1}, {1, 1}, style).indices.empty());
}

TEST(Markings, BayOutlineFramesTheBayWithoutOverlaps) {
    PaintStyle style;
    style.lineWidth = 0.1f;
    const MeshData open = platform::makeBayOutline({2.0f, 4.0f}, true, style);
    const MeshData closed = platform::makeBayOutline({2.0f, 4.0f}, false, style);
    // Lines are centred on the bay's edges, so the paint reaches half a line beyond them.
    const platform::MeshBounds b = closed.bounds();
    EXPECT_NEAR(b.min.x, -1.05f, 1e-5f);
    EXPECT_NEAR(b.max.x, 1.05f, 1e-5f);
    EXPECT_NEAR(b.min.z, -2.05f, 1e-5f);
    EXPECT_NEAR(b.max.z, 2.05f, 1e-5f);
    // Overlapping lines would paint the corners twice (and z-fight); the area says they do not.
    const float sides = 2 * 4.1f * 0.1f, end = 1.9f * 0.1f;
    EXPECT_NEAR(paintedArea(open), sides + end, 1e-4f);
    EXPECT_NEAR(paintedArea(closed), sides + 2 * end, 1e-4f);
    // The open entrance is the +Z edge: between the side lines, paint lies only at the back.
    auto paintAcrossFront = [](const MeshData& mesh) {
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            glm::vec3 centre(0.0f);
            for (int k = 0; k < 3; ++k) centre += mesh.vertices[mesh.indices[i + k]].position / 3.0f;
            if (std::abs(centre.x) < 0.9f && centre.z > 0.0f) return true;
        }
        return false;
    };
    EXPECT_FALSE(paintAcrossFront(open));
    EXPECT_TRUE(paintAcrossFront(closed));
}

TEST(Markings, DashedLineAlternatesAndStopsAtItsEnd) {
    PaintStyle style;
    style.lineWidth = 0.1f;
    // 10 m of 1 m dashes and 0.5 m gaps: dashes start at 0, 1.5, ..., 9.0; the last is cut to 1 m.
    const MeshData dashes = platform::makeDashedLine({0, 0}, {10, 0}, 1.0f, 0.5f, style);
    EXPECT_EQ(dashes.triangleCount(), 7u * 2);
    EXPECT_NEAR(paintedArea(dashes), 7 * 1.0f * 0.1f, 1e-4f);
    EXPECT_NEAR(dashes.bounds().max.x, 10.0f, 1e-5f);
    EXPECT_TRUE(platform::makeDashedLine({0, 0}, {10, 0}, 0.0f, 0.5f, style).indices.empty());
}

TEST(Markings, ArrowPointsAlongPlusZ) {
    const MeshData arrow = platform::makeArrow(3.0f, 1.2f, PaintStyle{});
    const platform::MeshBounds b = arrow.bounds();
    EXPECT_NEAR(b.max.z, 1.5f, 1e-5f);
    EXPECT_NEAR(b.min.z, -1.5f, 1e-5f);
    EXPECT_NEAR(b.max.x - b.min.x, 1.2f, 1e-5f);
    for (const platform::MeshVertex& v : arrow.vertices) {
        if (v.position.z > 1.49f) {
            EXPECT_NEAR(v.position.x, 0.0f, 1e-5f) << "the tip is a point on the axis";
        }
    }
}

TEST(Markings, ZebraFitsWholeStripesCentred) {
    const struct {
        float width, stripe, gap;
        std::size_t stripes;
    } cases[] = {{4.0f, 0.5f, 0.5f, 4}, {4.5f, 0.5f, 0.5f, 5}, {0.4f, 0.5f, 0.5f, 0}, {1.0f, 1.0f, 0.0f, 1}};
    for (const auto& c : cases) {
        const MeshData zebra = platform::makeZebraCrossing({c.width, 3.0f}, c.stripe, c.gap, PaintStyle{});
        EXPECT_EQ(zebra.triangleCount(), c.stripes * 2) << c.width;
        if (c.stripes == 0) continue;
        const platform::MeshBounds b = zebra.bounds();
        EXPECT_NEAR(b.min.x, -b.max.x, 1e-5f) << c.width;
        EXPECT_LE(b.max.x - b.min.x, c.width + 1e-5f);
        EXPECT_NEAR(b.max.z - b.min.z, 3.0f, 1e-5f);
    }
}

}  // namespace
