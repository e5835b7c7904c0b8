// A pedestrian's walk, watched frame by frame as a player would: it covers its whole path and
// turns at the ends, faces where it goes, and its feet neither slide on the ground, sink into it
// nor float while it walks, whatever its length, heading, pace, height or starting phase.

#include <gtest/gtest.h>

#include <algorithm>

#include "content/anim/stroll_clip.h"
#include "platform/anim/anim_fixture.h"

namespace content {
namespace {

using namespace platform;
using namespace platform::testing;

constexpr float kHip = 0.92f;  // the figure's legs, at full height

struct Walker {
    const char* what;
    StrollPlan plan;  // hipHeight is kHip times `height`
    float height;
};

class Strolls : public AnimTest, public ::testing::WithParamInterface<Walker> {
  protected:
    // A pedestrian as a level builds one: the figure's legs and arms under "Figure", scaled.
    void build(const StrollPlan& plan, float height, glm::vec3 at) {
        rig(
            [&](Animator& a) {
                GameObject& root = a.gameObject();
                root.transform().setLocalEulerAngles({0, plan.yaw, 0});
                GameObject& figure = root.createChild("Figure");
                figure.transform().setLocalScale(glm::vec3(height));
                for (auto [name, x] : {std::pair{"LegL", -0.11f}, {"LegR", 0.11f}})
                    figure.createChild(name).transform().setLocalPosition({x, kHip, 0});
                for (auto [name, x] : {std::pair{"ArmL", -0.29f}, {"ArmR", 0.29f}})
                    figure.createChild(name).transform().setLocalPosition({x, 1.48f, 0});
                a.addState("Stroll", strollClip(plan));
            },
            at);
    }
    glm::vec3 sole(const char* leg) const {
        const Transform& t = object().findChild("Figure")->findChild(leg)->transform();
        return glm::vec3(t.localToWorld() * glm::vec4(0, -kHip, 0, 1));
    }
};

TEST_P(Strolls, WalksItsWholePathFacingAheadWithPlantedFeet) {
    const Walker& w = GetParam();
    StrollPlan plan = w.plan;
    plan.hipHeight = kHip * w.height;
    const glm::vec3 centre{4, 1, -2};
    build(plan, w.height, centre);
    const glm::vec3 heading{std::sin(glm::radians(plan.yaw)), 0, std::cos(glm::radians(plan.yaw))};

    const ClipRef clip = strollClip(plan);
    ASSERT_EQ(validateClip(*clip), "");
    const double round = clip->length;
    const int count = int(round / kFrame) + 2;
    float nearest = 1e9f, furthest = -1e9f, sideways = 0, lowest = 1e9f, highest = -1e9f, slide = 0, floating = 0;
    float facingWorst = 1.0f;
    frames(1);  // the first frame puts the figure where its phase starts
    glm::vec3 before = position(), soleL = sole("LegL"), soleR = sole("LegR");
    for (int i = 0; i < count; ++i) {
        frames(1);
        const glm::vec3 now = position(), step = now - before;
        const float along = glm::dot(now - centre, heading);
        nearest = std::min(nearest, along);
        furthest = std::max(furthest, along);
        sideways = std::max(sideways, glm::length(now - centre - heading * along));
        const glm::vec3 l = sole("LegL"), r = sole("LegR");
        lowest = std::min({lowest, l.y - centre.y, r.y - centre.y});
        highest = std::max({highest, l.y - centre.y, r.y - centre.y});
        if (glm::length(step) > 0.005f) {  // walking, not turning at an end
            facingWorst = std::min(facingWorst, glm::dot(object().transform().forward(), glm::normalize(step)));
            floating = std::max(floating, std::min(l.y, r.y) - centre.y);
            // A foot that stays on the ground across a frame must not have moved along it.
            for (auto [was, is] : {std::pair{soleL, l}, {soleR, r}})
                if (was.y - centre.y < 0.001f && is.y - centre.y < 0.001f)
                    slide = std::max(slide, glm::length(glm::vec2(is.x - was.x, is.z - was.z)));
        }
        before = now;
        soleL = l;
        soleR = r;
    }
    const float half = std::clamp(plan.length, 0.5f, 100.0f) / 2;
    EXPECT_NEAR(nearest, -half, 0.01f);
    EXPECT_NEAR(furthest, half, 0.01f);
    EXPECT_LT(sideways, 0.001f);
    EXPECT_GT(facingWorst, 0.99f) << "walks sideways or backwards";
    EXPECT_LT(slide, 0.004f) << "a planted foot slides (the body moves about 2 cm a frame)";
    EXPECT_GT(lowest, -0.005f) << "a foot sinks into the ground";
    EXPECT_LT(floating, 0.006f) << "both feet off the ground";
    EXPECT_GT(highest, 0.025f) << "the swinging foot drags along the ground";
    EXPECT_TRUE(t.log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Walkers, Strolls,
    ::testing::Values(Walker{"average", {6.0f, 0.0f, 1.3f, kHip, 0.0f}, 1.0f},
                      Walker{"short_slow_turned", {7.0f, 90.0f, 1.05f, kHip, 0.37f}, 0.9f},
                      Walker{"tall_brisk_diagonal", {2.0f, 135.0f, 1.45f, kHip, 0.8f}, 1.06f},
                      Walker{"a_path_shorter_than_a_stride", {0.6f, -45.0f, 1.2f, kHip, 0.1f}, 1.0f}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(StrollClip, LoopsSeamlesslyAndEachPhaseStartsElsewhereOnThePath) {
    StrollPlan plan;
    std::vector<glm::vec3> starts;
    for (float phase : {0.0f, 0.25f, 0.5f, 1.25f}) {
        plan.phase = phase;
        const ClipRef clip = strollClip(plan);
        EXPECT_EQ(validateClip(*clip), "");
        ASSERT_TRUE(clip->loop);
        for (const AnimationTrack& track : clip->tracks) {
            SCOPED_TRACE(track.path);
            if (!track.position.empty()) {
                expectNear(sampleKeys(track.position, 0.0), sampleKeys(track.position, clip->length));
            }
            if (!track.rotation.empty()) {
                EXPECT_LT(degreesBetween(sampleKeys(track.rotation, 0.0), sampleKeys(track.rotation, clip->length)), 0.1f);
            }
        }
        starts.push_back(sampleKeys(clip->tracks[0].position, 0.0));
    }
    EXPECT_GT(glm::length(starts[0] - starts[1]), 1.0f);
    EXPECT_GT(glm::length(starts[0] - starts[2]), 1.0f);
    expectNear(starts[3], starts[1]);  // a phase past a whole round wraps
}

}  // namespace
}  // namespace content
