// Saved numbers may hold anything a tampered or old file holds: coins at the 32-bit limits stop
// there, and a level or car number outside its range is reported and builds nothing, moves to no
// next level and raises no progress. (The sanitizer build aborts on any overflow here.)

#include <limits>

#include "level_run_fixture.h"
#include "platform/store/saturating.h"

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(Saturating, StopsAtTheLimits) {
    const struct {
        int32_t a, b, sum, difference;
    } cases[] = {
        {kMax, 1, kMax, kMax - 1}, {kMax - 150, 150, kMax, kMax - 300},
        {kMax, kMax, kMax, 0},     {kMin, -1, kMin, kMin + 1},
        {kMin, kMax, -1, kMin},    {-200, 150, -50, -350},
        {0, kMin, kMin, kMax},     {kMax, kMin, -1, kMax},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
        EXPECT_EQ(platform::addSaturated(c.a, c.b), c.sum);
        EXPECT_EQ(platform::subSaturated(c.a, c.b), c.difference);
    }
}

TEST_F(LevelRun, TheCompletionRewardStopsAtTheCoinLimit) {
    const struct {
        int32_t before, after;
    } cases[] = {{kMax, kMax}, {kMax - 100, kMax}, {kMax - 150, kMax}, {kMin, kMin + 150}, {-200, -50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        store->setInt("playerCoins", c.before);
        play("city", 1);
        gm().activePanel("completePanel");
        EXPECT_EQ(store->getInt("playerCoins"), c.after);
        EXPECT_EQ(text(gm().completeTotalText), std::to_string(c.after));
    }
}

TEST_F(LevelRun, LevelAndCarNumbersOutsideTheirRangesBuildNothingAndMoveNowhere) {
    const struct {
        int32_t level, car;
    } cases[] = {{0, 1},      {-1, 1}, {kMin, 1}, {kMax, 1}, {3, 1},  // two levels a mode here
                 {1, 0},      {1, -1}, {1, kMin}, {1, kMax}, {1, 2},  // and one car
                 {kMax, kMax}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", car " + std::to_string(c.car));
        t.log.clear();
        store->setInt("cityCompLevels", c.level);
        play("city", c.level, c.car);
        EXPECT_TRUE(t.log.contains("the play scene has no level")) << "no error line";
        EXPECT_EQ(t.engine.findObjectOfType<TestPlayer>(), nullptr);
        EXPECT_FALSE(on(gm().cityLevels->child(0)));

        if (c.level >= 1 && c.level <= levelsPerMode) continue;  // only the car is wrong
        gm().showCompletePanel();
        EXPECT_EQ(store->getInt("cityCompLevels"), c.level);
        gm().goToNext();
        t.step(1);
        EXPECT_EQ(store->getInt("levelNo"), c.level);
        EXPECT_EQ(t.engine.activeSceneName(), "Main Menu");
    }
}

}  // namespace
