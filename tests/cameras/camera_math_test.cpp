// The shared angle and vector rules: the pitch wrap-and-clamp, the shorter-arc heading lerp,
// and the vector slerp, which must stay finite for zero and opposite vectors.

#include <cmath>

#include <gtest/gtest.h>

#include "cameras/camera_math.h"

namespace {

using cameras::ClampAngle;
using cameras::lerpAngle;
using cameras::slerpVectors;

// Feeds tables of values to the three camera functions, which need no engine or scene. The angle
// tables hold values just inside and outside one full turn, and the slerp table pairs ordinary
// turns with vectors that have no usable direction or no unique turning plane.
TEST(CameraMath, ClampAngleWrapsOnceThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    // One turn is added below -360 or taken off above 360, then the limits apply. So -370 becomes
    // -10, while -350 is not wrapped and clamps to -90. With wide limits 800 gives 440, not 80,
    // because the wrap happens only once.
    for (const Case& c : {Case{45, 10, 80, 45}, Case{0, 10, 80, 10}, Case{95, 10, 80, 80}, Case{-350, -90, 90, -90}, Case{-370, -90, 90, -10},
                          Case{370, -90, 90, 10}, Case{-730, -720, 720, -370}, Case{800, -720, 720, 440}})
        EXPECT_FLOAT_EQ(ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

TEST(CameraMath, LerpAngleTakesTheShorterArcAndClampsItsFactor) {
    struct Case {
        float from, to, t, expected;
    };
    // From 350 to 730 the difference of 380 counts as 20, so half way is 360; the result is not
    // wrapped back to 0.
    for (const Case& c : {Case{170, 190, 0.5f, 180}, Case{10, 350, 0.5f, 0}, Case{350, 10 + 720, 0.5f, 360},
                          Case{0, 90, 2.0f, 90}, Case{0, 90, -1.0f, 0}})
        EXPECT_NEAR(lerpAngle(c.from, c.to, c.t), c.expected, 1e-4f) << c.from << " to " << c.to;
}

struct SlerpCase {
    const char* name;
    glm::vec3 from, to;
    float t;
    glm::vec3 expected;
};

class VectorSlerp : public ::testing::TestWithParam<SlerpCase> {};

TEST_P(VectorSlerp, TurnsTheDirectionByAngleAndMovesTheLengthLinearly) {
    const SlerpCase& c = GetParam();
    const glm::vec3 r = slerpVectors(c.from, c.to, c.t);
    ASSERT_TRUE(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z));
    EXPECT_LT(glm::length(r - c.expected), 1e-4f) << r.x << " " << r.y << " " << r.z;
}

const float kHalf = std::sqrt(0.5f);

// For quarterTurn the lengths 2 and 4 give 3 at half way, pointing 45 degrees between the axes. A
// zero vector takes the other's direction, so toZero at 0.25 keeps three quarters of (0, 2, 4).
INSTANTIATE_TEST_SUITE_P(
    Cases, VectorSlerp,
    ::testing::Values(SlerpCase{"quarterTurn", {2, 0, 0}, {0, 0, 4}, 0.5f, glm::vec3(kHalf, 0, kHalf) * 3.0f},
                      SlerpCase{"start", {2, 0, 0}, {0, 0, 4}, 0.0f, {2, 0, 0}},
                      SlerpCase{"end", {2, 0, 0}, {0, 0, 4}, 1.0f, {0, 0, 4}},
                      SlerpCase{"factorClamped", {2, 0, 0}, {0, 0, 4}, 3.0f, {0, 0, 4}},
                      SlerpCase{"sameDirection", {1, 1, 0}, {3, 3, 0}, 0.5f, {2, 2, 0}},
                      SlerpCase{"fromZero", {0, 0, 0}, {0, 2, 4}, 0.5f, {0, 1, 2}},
                      SlerpCase{"toZero", {0, 2, 4}, {0, 0, 0}, 0.25f, {0, 1.5f, 3}},
                      SlerpCase{"bothZero", {0, 0, 0}, {0, 0, 0}, 0.5f, {0, 0, 0}},
                      // Opposite: half way is a quarter turn, over the top.
                      SlerpCase{"opposite", {0, 0, 2}, {0, 0, -4}, 0.5f, {0, 3, 0}},
                      SlerpCase{"oppositeEnd", {0, 0, 2}, {0, 0, -4}, 1.0f, {0, 0, -4}},
                      SlerpCase{"oppositeAlongUp", {0, 1, 0}, {0, -1, 0}, 0.5f, {1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
