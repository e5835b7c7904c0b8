// The colour cycle: the renderer's own colour eases towards the target with the frame's game
// time, the target changes when the progress passes 0.9 (138 frames at 60 fps and rate 1),
// wraps round the list, freezes at rate 0 and at time scale 0, and bad lists do no harm.

#include "play/ColorLerp.h"
#include "props_fixture.h"

namespace platform::testing {
namespace {

const glm::vec4 kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 0.5f}, kWhite{1, 1, 1, 1};

class ColourCycle : public PropWorld {
  protected:
    void build(std::vector<glm::vec4> colours, float lerpTime = 1.0f, int startIndex = 0) {
        level([=, this](Engine& e) {
            GameObject& o = e.createObject("Sign");
            renderer = &o.addComponent<MeshRenderer>();
            renderer->colour = kWhite;
            cycle = &o.addComponent<ColorLerp>();
            cycle->color = colours;
            cycle->lerpTime = lerpTime;
            cycle->colorIndex = startIndex;
        });
    }
    /// Frames of 1/60 s, as the cycle's timing is usually quoted.
    void frames60(int n) { t.step(n, 1.0 / 60.0); }

    MeshRenderer* renderer = nullptr;
    ColorLerp* cycle = nullptr;
};

TEST_F(ColourCycle, TheFirstFrameEasesEachChannelByTheRateTimesTheFrameTime) {
    build({kBlue}, 2.0f);
    frames(1);
    const float f = 2.0f / 64.0f;
    EXPECT_FLOAT_EQ(renderer->colour.r, 1.0f - f);
    EXPECT_FLOAT_EQ(renderer->colour.g, 1.0f - f);
    EXPECT_FLOAT_EQ(renderer->colour.b, 1.0f);
    EXPECT_FLOAT_EQ(renderer->colour.a, 1.0f - 0.5f * f);
    EXPECT_FLOAT_EQ(cycle->time, f);
}

TEST_F(ColourCycle, TheNextColourIsTakenAfter138FramesAt60PerSecond) {
    build({kRed, kGreen, kBlue});
    frames60(137);
    EXPECT_EQ(cycle->colorIndex, 0);
    EXPECT_GT(cycle->time, 0.89f);
    frames60(1);
    EXPECT_EQ(cycle->colorIndex, 1);
    EXPECT_EQ(cycle->time, 0.0f);
    // Not there yet: the target changes however close the colour has got.
    EXPECT_GT(glm::distance(renderer->colour, kRed), 0.05f);
    frames60(2 * 138);
    EXPECT_EQ(cycle->colorIndex, 0);  // wrapped round the list
}

TEST_F(ColourCycle, AFractionAboveOneIsClampedSoTheColourLandsExactly) {
    build({kRed, kGreen}, 100.0f);
    frames(1);
    EXPECT_EQ(renderer->colour, kRed);
    EXPECT_EQ(cycle->colorIndex, 1);  // progress reached 1 at once
    frames(1);
    EXPECT_EQ(renderer->colour, kGreen);
    EXPECT_EQ(cycle->colorIndex, 0);
}

struct FrozenCase {
    const char* name;
    float lerpTime;
    double timeScale;
};

class ColourCycleFrozen : public ColourCycle, public ::testing::WithParamInterface<FrozenCase> {};

TEST_P(ColourCycleFrozen, NeverChangesTheColourNorAdvances) {
    build({kRed, kGreen}, GetParam().lerpTime);
    t.engine.setTimeScale(GetParam().timeScale);
    seconds(10.0);
    EXPECT_EQ(renderer->colour, kWhite);
    EXPECT_EQ(cycle->colorIndex, 0);
    EXPECT_EQ(cycle->time, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColourCycleFrozen,
                         ::testing::Values(FrozenCase{"rate_zero", 0.0f, 1.0}, FrozenCase{"time_scale_zero", 1.0f, 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColourCycle, AnEmptyListIsReportedAndLeavesTheColourAlone) {
    build({});
    seconds(3.0);
    EXPECT_TRUE(loggedError("no colours"));
    EXPECT_EQ(renderer->colour, kWhite);
}

TEST_F(ColourCycle, AStartIndexOutsideTheListIsReportedAndStartsFromTheFirstColour) {
    build({kRed, kGreen}, 100.0f, 5);
    frames(1);
    EXPECT_TRUE(loggedError("outside the colour list"));
    EXPECT_EQ(renderer->colour, kRed);
}

TEST_F(ColourCycle, AStartIndexInsideTheListIsKept) {
    build({kRed, kGreen, kBlue}, 100.0f, 2);
    frames(1);
    EXPECT_EQ(renderer->colour, kBlue);
    EXPECT_EQ(cycle->colorIndex, 0);
}

TEST_F(ColourCycle, WithoutRendererItReportsAndStaysStill) {
    ColorLerp* bare = nullptr;
    level([&](Engine& e) {
        bare = &e.createObject("Bare").addComponent<ColorLerp>();
        bare->color = {kRed};
    });
    seconds(3.0);
    EXPECT_TRUE(loggedError("no mesh renderer"));
    EXPECT_EQ(bare->time, 0.0f);
}

}  // namespace
}  // namespace platform::testing
