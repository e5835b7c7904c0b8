// A pedestrian's walk made on demand: a level that is built but not played holds no walk clip,
// and the walk it gets when the level starts plays from the first frame as an eager one would.

#include <gtest/gtest.h>

#include "content/anim/stroll_on_demand.h"
#include "platform/anim/anim_fixture.h"

namespace content {
namespace {

using namespace platform;
using namespace platform::testing;

class StrollOnDemandTest : public AnimTest {
  protected:
    // "Level" (switched off) holding a pedestrian with the figure's parts; with `withAnimator`
    // false it lacks the animator the walk needs.
    void build(bool withAnimator) {
        rig([&](Animator& a) {
            GameObject& level = a.gameObject().createChild("Level");
            level.setActive(false);
            GameObject& walker = level.createChild("Pedestrian");
            GameObject& figure = walker.createChild("Figure");
            for (const char* part : {"LegL", "LegR", "ArmL", "ArmR"}) figure.createChild(part);
            if (withAnimator) walker.addComponent<Animator>();
            walker.addComponent<StrollOnDemand>(StrollPlan{});
            pedestrian = &walker;
        });
    }
    void play(bool on) { pedestrian->parent()->setActive(on); }
    Animator* walk() const { return pedestrian->getComponent<Animator>(); }

    GameObject* pedestrian = nullptr;
};

TEST_F(StrollOnDemandTest, TheClipIsMadeWhenTheLevelStartsAndOnlyOnce) {
    build(true);
    frames(5);
    EXPECT_FALSE(walk()->hasState("Stroll"));

    play(true);
    ASSERT_TRUE(walk()->hasState("Stroll"));
    frames(1);
    EXPECT_EQ(walk()->currentState(), "Stroll");
    const glm::vec3 start = pedestrian->transform().localPosition();
    frames(32);  // half a second at the default pace of 1.3 m/s
    EXPECT_NEAR(glm::length(pedestrian->transform().localPosition() - start), 0.65f, 0.02f);

    // Leaving the level and playing it again keeps the walk it had.
    play(false);
    frames(2);
    play(true);
    frames(2);
    EXPECT_FALSE(logged("already exists"));
    EXPECT_EQ(walk()->currentState(), "Stroll");
}

TEST_F(StrollOnDemandTest, APedestrianWithoutAnAnimatorIsReported) {
    build(false);
    play(true);
    frames(1);
    EXPECT_TRUE(logged("has no animator to walk it"));
}

}  // namespace
}  // namespace content
