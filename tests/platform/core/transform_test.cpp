// Transforms: Euler conventions, parenting, look-at and rotate-around.

#include <gtest/gtest.h>

#include "support/test_engine.h"

namespace platform::testing {
namespace {

// Compares component by component with an absolute tolerance. The Euler checks pass a wider one
// because they compare degrees that run into the hundreds.
void expectNear(const glm::vec3& a, const glm::vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct TransformTest : ::testing::Test {
    TestEngine t;
    void SetUp() override { t.start("s", [](Engine&) {}); }
};

TEST_F(TransformTest, YawTurnsForwardTowardsRight) {
    Transform& tr = t.engine.createObject("o").transform();
    // With no rotation forward is +Z and right is +X, so a yaw of 90 carries forward to +X and
    // right to -Z while up stays put.
    tr.setEulerAngles({0, 90, 0});
    expectNear(tr.forward(), {1, 0, 0});
    expectNear(tr.right(), {0, 0, -1});
    expectNear(tr.up(), {0, 1, 0});
    tr.setEulerAngles({-90, 0, 0});  // negative pitch looks up
    expectNear(tr.forward(), {0, 1, 0});
}

TEST_F(TransformTest, EulerAnglesRoundTripInZeroTo360) {
    Transform& tr = t.engine.createObject("o").transform();
    // The comparison does not wrap, so a pitch of 350 read back as -10 would fail. The pitches
    // stay clear of 90 and 270, where yaw and roll can no longer be told apart.
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(350, 270, 5), glm::vec3(0, 359, 0), glm::vec3(45, 0, 300)}) {
        tr.setEulerAngles(e);
        expectNear(tr.eulerAngles(), e, 1e-2f);
        EXPECT_NEAR(tr.eulerYaw(), tr.eulerAngles().y, 1e-3f);  // the cheap heading is the same angle
    }
    tr.setEulerAngles({0, -90, 0});
    expectNear(tr.eulerAngles(), {0, 270, 0}, 1e-2f);
}

TEST_F(TransformTest, ChildrenFollowTheirParentAndKeepWorldPoseWhenReparented) {
    GameObject& parent = t.engine.createObject("p");
    GameObject& child = parent.createChild("c");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    // The parent's yaw of 90 turns the local (0, 0, 2) into (2, 0, 0) in the world, and adding the
    // parent's (10, 0, 0) gives x = 12.
    child.transform().setLocalPosition({0, 0, 2});  // two metres ahead of the parent
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().forward(), {1, 0, 0});
    // A world position has to be converted through the parent: the offset (-10, 5, 0), turned back
    // by 90 degrees, is a local position of (0, 5, -10).
    child.transform().setPosition({0, 5, 0});
    expectNear(child.transform().position(), {0, 5, 0});
    child.setParent(nullptr);
    expectNear(child.transform().position(), {0, 5, 0});
    expectNear(child.transform().forward(), {1, 0, 0});
    EXPECT_EQ(t.engine.findPath("c"), &child);
}

TEST_F(TransformTest, LookAtAndRotateAround) {
    Transform& tr = t.engine.createObject("cam").transform();
    tr.setPosition({0, 5, -10});
    tr.lookAt({0, 0, 0});
    expectNear(tr.forward(), glm::normalize(glm::vec3(0, -5, 10)));
    EXPECT_NEAR(tr.right().y, 0.0f, 1e-5f);  // no roll
    tr.setPosition({5, 0, 0});
    tr.setEulerAngles({0, 0, 0});
    // The orbit carries +X to -Z and turns the object by the same 90 degrees, so both position and
    // yaw change.
    tr.rotateAround({0, 0, 0}, {0, 1, 0}, 90);
    expectNear(tr.position(), {0, 0, -5});
    expectNear(tr.eulerAngles(), {0, 90, 0}, 1e-2f);
}

}  // namespace
}  // namespace platform::testing
