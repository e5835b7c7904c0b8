// Combining parts into one mesh (a parked car from boxes, a car park's paint in one draw): the
// parts must keep their outside outside and their normals true after any transform.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "mesh_checks.h"
#include "platform/render/mesh_shapes.h"

namespace {

using platform::MeshData;

TEST(MeshAppend, TransformsKeepTheSolidClosedAndOutwardWound) {
    const MeshData part = platform::makeBevelledBox({1, 1, 1}, 0.1f);
    const double unitVolume = render_test::signedVolume(part);
    const struct {
        const char* name;
        glm::mat4 transform;
        double volumeScale;
    } cases[] = {
        {"moved", glm::translate(glm::mat4(1.0f), {5, 1, -2}), 1.0},
        {"stretched", glm::scale(glm::mat4(1.0f), {2, 0.5f, 3}), 3.0},
        {"turned", glm::rotate(glm::mat4(1.0f), 0.7f, glm::vec3(0.3f, 1, 0.2f)), 1.0},
        {"mirrored", glm::scale(glm::mat4(1.0f), {-1, 1, 1}), 1.0},
        {"mirrored_twice", glm::scale(glm::mat4(1.0f), {-1, -2, 1}), 2.0},
    };
    for (const auto& c : cases) {
        MeshData mesh;
        mesh.append(part, c.transform);
        EXPECT_NEAR(render_test::signedVolume(mesh), unitVolume * c.volumeScale, 1e-4) << c.name;
        EXPECT_EQ(render_test::openOrFlippedEdge(mesh), "") << c.name;
        // Under uneven scale, normals need the inverse transpose to stay perpendicular.
        EXPECT_LT(render_test::worstNormalAngle(mesh), 0.05) << c.name;
    }
}

TEST(MeshAppend, OffsetsIndicesAndTintsColours) {
    MeshData mesh = platform::makeBox({1, 1, 1});
    mesh.append(platform::makeBox({1, 1, 1}), glm::translate(glm::mat4(1.0f), {3, 0, 0}),
                {1, 0.5f, 0.25f, 1});
    ASSERT_EQ(mesh.vertices.size(), 48u);
    ASSERT_EQ(mesh.indices.size(), 72u);
    for (std::size_t i = 36; i < 72; ++i) EXPECT_GE(mesh.indices[i], 24u);
    EXPECT_EQ(mesh.vertices[0].colour, glm::vec4(1.0f));
    EXPECT_EQ(mesh.vertices[30].colour, glm::vec4(1, 0.5f, 0.25f, 1));
    EXPECT_FLOAT_EQ(mesh.bounds().max.x, 3.5f);
}

TEST(MeshPolygon, SkipsDegenerateCornersAndMapsUvAcrossTheFace) {
    MeshData mesh;
    mesh.addTriangle({0, 0, 0}, {1, 0, 0}, {2, 0, 0});  // collinear: no area
    mesh.addQuad({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0});
    EXPECT_TRUE(mesh.indices.empty());
    mesh.addQuad({0, 0, 0}, {2, 0, 0}, {2, 0, -1}, {0, 0, -1});
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[0].normal, glm::vec3(0, 1, 0));
    EXPECT_EQ(mesh.vertices[0].uv, glm::vec2(0, 0));
    EXPECT_EQ(mesh.vertices[2].uv, glm::vec2(1, 1));
}

}  // namespace
