// The solids the game builds its props from: closed, wound outwards, normals matching the faces,
// and the size asked for. A flipped face would vanish under back-face culling; an open seam
// shows the sky through a car.

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "mesh_checks.h"
#include "platform/render/mesh_shapes.h"

namespace {

using platform::MeshData;
using platform::Shading;
using render_test::openOrFlippedEdge;
using render_test::signedVolume;
using render_test::worstNormalAngle;

// Builds solids from a table of cases and compares each mesh with a volume and bounding box worked
// out separately, so a builder is never judged by its own output. solidCases feeds the ClosedSolid
// test, which builds one case at a time and looks for open edges before measuring, since a signed
// volume equals the solid's volume only on a closed surface. The tests after it pin down vertex
// and triangle counts, the limits on segment and detail arguments, and exact normals. They share
// no state, so their order does not matter.
double polygonArea(double radius, int sides) {
    return 0.5 * sides * radius * radius * std::sin(2.0 * glm::pi<double>() / sides);
}

// The formula is symmetric in the two ends, so cone_upside_down can pass its wide end first. With
// a top of 0 it becomes height / 3 * a, the volume of a cone.
double frustumVolume(double bottom, double top, double height, int sides) {
    const double a = polygonArea(bottom, sides), b = polygonArea(top, sides);
    return height / 3.0 * (a + b + std::sqrt(a * b));
}

// Each of the 12 edges loses a prism of cross-section b * b / 2, which makes 2 * b * b for the
// four edges along an axis. Each corner cube keeps a tetrahedron of b^3 / 6 and loses the other
// 5/6. For {2, 1, 3} and 0.2: 6 - 0.08 * 4.8 - 0.0533 = 5.5627.
double chamferedBoxVolume(glm::dvec3 s, double b) {
    return s.x * s.y * s.z - 2.0 * b * b * ((s.x - 2 * b) + (s.y - 2 * b) + (s.z - 2 * b)) -
           8.0 * 5.0 * b * b * b / 6.0;
}

struct SolidCase {
    std::string name;
    // Called inside the test body, so listing the cases builds no mesh.
    std::function<MeshData()> build;
    double volume;
    // A 10-gon with a corner on the X axis comes no nearer to Z than 18 degrees, hence the cos(pi
    // / 10) in cone_smooth. With 8, 12 or 16 sides there are corners on both axes and the full
    // diameter is reached.
    glm::vec3 size;  // expected bounding box (an n-gon reaches the radius only at its corners)
    // Chooses the limit for worstNormalAngle. On a 16-sided smooth cylinder a corner normal is
    // already 11.25 degrees off its facet, which the strict limit for flat faces would reject.
    bool smooth;     // vertex normals follow the curve, not the faces
};

// Test names and messages show the case's name, not its bytes.
void PrintTo(const SolidCase& c, std::ostream* out) {
    *out << c.name;
}

// Volumes come from the polygon, not the circle: 12 sides at radius 0.5 have an area of 0.75, so a
// height of 2 gives 1.5 where a round cylinder would have 1.57.
std::vector<SolidCase> solidCases() {
    const double sphereVolume = 4.0 / 3.0 * glm::pi<double>();
    return {
        {"box",
         [] {
             return platform::makeBox({1, 2, 3});
         },
         6.0,
         {1, 2, 3},
         false},
        {"bevelled_box",
         [] {
             return platform::makeBevelledBox({2, 1, 3}, 0.2f);
         },
         chamferedBoxVolume({2, 1, 3}, 0.2),
         {2, 1, 3},
         false},
        {"bevelled_box_bevel_too_big",
         [] {
             // A bevel of half the side or more would leave no face. The expected volume is that
             // of a 0.49 bevel, which keeps faces 0.02 wide.
             return platform::makeBevelledBox({1, 1, 1}, 10.0f);
         },
         chamferedBoxVolume({1, 1, 1}, 0.49),
         {1, 1, 1},
         false},
        {"cylinder_flat",
         [] { return platform::makeCylinder(0.5f, 2.0f, 12, Shading::Flat); },
         polygonArea(0.5, 12) * 2.0,
         {1.0f, 2.0f, 1.0f},
         false},
        {"cylinder_smooth",
         [] { return platform::makeCylinder(0.5f, 2.0f, 16, Shading::Smooth); },
         polygonArea(0.5, 16) * 2.0,
         {1.0f, 2.0f, 1.0f},
         true},
        {"frustum",
         [] { return platform::makeFrustum(0.6f, 0.3f, 1.0f, 8, Shading::Flat); },
         frustumVolume(0.6, 0.3, 1.0, 8),
         {1.2f, 1.0f, 1.2f},
         false},
        {"cone_smooth",
         [] { return platform::makeFrustum(0.4f, 0.0f, 0.8f, 10, Shading::Smooth); },
         frustumVolume(0.4, 0.0, 0.8, 10),
         {0.8f, 0.8f, 0.8f * std::cos(glm::pi<float>() / 10)},
         true},
        {"cone_upside_down",
         [] { return platform::makeFrustum(0.0f, 0.4f, 0.8f, 6, Shading::Flat); },
         frustumVolume(0.4, 0.0, 0.8, 6),
         {0.8f, 0.8f, 0.8f * std::cos(glm::pi<float>() / 6)},
         false},
        {"wedge",
         [] {
             // Half of the 2 x 1 x 4 box around it, hence the volume of 4.
             return platform::makeWedge({2, 1, 4});
         },
         4.0,
         {2, 1, 4},
         false},
        {"sphere_flat",
         [] { return platform::makeSphere(1.0f, 2, Shading::Flat); },
         sphereVolume,
         {2, 2, 2},
         false},
        {"sphere_smooth",
         [] { return platform::makeSphere(1.0f, 3, Shading::Smooth); },
         sphereVolume,
         {2, 2, 2},
         true},
    };
}

class ClosedSolid : public testing::TestWithParam<SolidCase> {};

TEST_P(ClosedSolid, IsClosedWoundOutwardsAndSized) {
    const SolidCase& c = GetParam();
    const MeshData mesh = c.build();
    // An empty mesh has no edges and would pass the closure check below, so it must stop the test
    // here.
    ASSERT_FALSE(mesh.indices.empty());
    EXPECT_EQ(openOrFlippedEdge(mesh), "");
    // Spheres are inscribed polyhedra, a little smaller than the round volume.
    const bool sphere = c.name.rfind("sphere", 0) == 0;
    const double volume = signedVolume(mesh);
    // The branch depends on the case's name: a sphere whose name does not start with "sphere"
    // would be held to the exact volume and fail.
    if (sphere) {
        EXPECT_GT(volume, 0.9 * c.volume);
        EXPECT_LT(volume, c.volume);
    } else {
        EXPECT_NEAR(volume, c.volume, 1e-4 * c.volume);
    }
    const platform::MeshBounds bounds = mesh.bounds();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(bounds.max[axis] - bounds.min[axis], c.size[axis], 2e-3f) << "axis " << axis;
        // Solids are centred in height too: a cylinder 2 high must run from -1 to 1, not stand on
        // the ground.
        EXPECT_NEAR(bounds.max[axis] + bounds.min[axis], 0.0f, 2e-3f) << "not centred on axis " << axis;
    }
    // worstNormalAngle takes the dot product for a cosine without normalising the vertex normals,
    // so their unit length has to be settled first.
    for (const platform::MeshVertex& v : mesh.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    // Flat faces: normals equal the winding's; smooth: within the angle between neighbours.
    EXPECT_LT(worstNormalAngle(mesh), c.smooth ? 40.0 : 0.05);
}

// The case names become part of the test names, so they must be unique and contain only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, ClosedSolid, testing::ValuesIn(solidCases()),
                         [](const testing::TestParamInfo<SolidCase>& info) { return info.param.name; });

TEST(BevelledBox, HasSixFacesTwelveStripsAndEightCorners) {
    const MeshData mesh = platform::makeBevelledBox({2, 1, 3}, 0.2f);
    // Rounding to hundredths merges normals that differ only by float error, so the set counts
    // distinct directions: 6 + 12 + 8 = 26.
    std::set<std::tuple<long, long, long>> normals;
    for (const platform::MeshVertex& v : mesh.vertices) {
        normals.insert(
            {std::lround(v.normal.x * 100), std::lround(v.normal.y * 100), std::lround(v.normal.z * 100)});
    }
    EXPECT_EQ(normals.size(), 26u);
    EXPECT_EQ(mesh.triangleCount(), 6u * 2 + 12u * 2 + 8u);
    // The chamfers are at 45 degrees: an edge strip's normal halves the two faces' normals.
    EXPECT_EQ(normals.count({0, 71, 71}), 1u);
    // A corner triangle faces equally along all three axes: 1 / sqrt(3) = 0.577, rounded to 58.
    EXPECT_EQ(normals.count({58, 58, 58}), 1u);
}

// A bevel of 0 must not leave strips and corners of zero area behind: six faces of four vertices
// make 24, with two triangles each.
TEST(BevelledBox, WithoutBevelIsThePlainBox) {
    const MeshData bevelled = platform::makeBevelledBox({1, 2, 3}, 0.0f);
    const MeshData box = platform::makeBox({1, 2, 3});
    EXPECT_EQ(bevelled.vertices.size(), 24u);
    EXPECT_EQ(bevelled.triangleCount(), 12u);
    EXPECT_EQ(bevelled.triangleCount(), box.triangleCount());
}

// Fewer than 3 sides enclose nothing, and the upper limit is 256. Asking for 1 gives 3 sides and 2
// * 3 + 2 * 1 = 8 triangles.
TEST(Cylinder, SegmentCountSetsTheFacetsAndIsClamped) {
    const struct {
        int asked;
        int sides;
    } cases[] = {{6, 6}, {24, 24}, {1, 3}, {-5, 3}, {100000, 256}};
    for (const auto& c : cases) {
        const MeshData mesh = platform::makeCylinder(1.0f, 1.0f, c.asked, Shading::Flat);
        // Two triangles per side, and a fan of sides - 2 on each cap.
        EXPECT_EQ(mesh.triangleCount(), static_cast<std::size_t>(2 * c.sides + 2 * (c.sides - 2))) << c.asked;
    }
}

TEST(Cylinder, SmoothSidesHaveHorizontalNormalsAndShareSeamVertices) {
    const MeshData mesh = platform::makeCylinder(1.0f, 2.0f, 8, Shading::Smooth);
    int side = 0;
    for (const platform::MeshVertex& v : mesh.vertices) {
        // Cap normals have |y| = 1 and side normals 0, so 0.5 separates them. A side normal tilted
        // past the threshold would be skipped here but caught by the count at the end.
        if (std::abs(v.normal.y) > 0.5f) continue;  // cap vertex
        ++side;
        EXPECT_NEAR(v.normal.y, 0.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(glm::vec2(v.normal.x, v.normal.z),
                             glm::normalize(glm::vec2(v.position.x, v.position.z))),
                    1.0f, 1e-4f);
    }
    // Each ring has 9 vertices for 8 sides: neighbouring facets share theirs, and the start of the
    // ring is repeated where it closes.
    EXPECT_EQ(side, 2 * (8 + 1));
}

TEST(Plane, FacesUpAtGroundLevel) {
    const MeshData mesh = platform::makePlane({4, 6});
    ASSERT_EQ(mesh.triangleCount(), 2u);
    for (const platform::MeshVertex& v : mesh.vertices) {
        EXPECT_EQ(v.position.y, 0.0f);
        EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
    }
    EXPECT_LT(worstNormalAngle(mesh), 0.01);
    EXPECT_EQ(mesh.bounds().max, glm::vec3(2, 0, 3));
}

// Each level splits a triangle into four, starting from 20: 20, 80, 320, 1280, 5120. Uncapped, a
// detail of 9 would ask for over five million.
TEST(Sphere, DetailLevelsSubdivideFourfold) {
    for (int detail = 0; detail <= 4; ++detail) {
        EXPECT_EQ(platform::makeSphere(1.0f, detail, Shading::Flat).triangleCount(), 20u << (2 * detail));
    }
    EXPECT_EQ(platform::makeSphere(1.0f, 9, Shading::Flat).triangleCount(), 20u << 8)
        << "detail is capped at 4";
}

}  // namespace
