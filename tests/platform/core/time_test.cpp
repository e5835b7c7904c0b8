// Time: capped and scaled frame time, scale writes effective next frame, fixed steps, clocks.

#include <gtest/gtest.h>

#include "support/test_engine.h"

namespace platform::testing {
namespace {

struct StepCase {
    const char* name;
    double realDt;
    double scale;
    double expectedGameDt;
};

class FrameTime : public ::testing::TestWithParam<StepCase> {};

TEST_P(FrameTime, IsTheCappedRealTimeTimesTheScale) {
    const StepCase& c = GetParam();
    TestEngine t;
    t.start("s", [](Engine&) {});
    t.engine.setTimeScale(c.scale);
    t.step(1, c.realDt);
    EXPECT_DOUBLE_EQ(t.engine.deltaTime(), c.expectedGameDt);
    EXPECT_DOUBLE_EQ(t.engine.unscaledDeltaTime(), c.realDt);
}

INSTANTIATE_TEST_SUITE_P(All, FrameTime,
                         ::testing::Values(StepCase{"normal", 1.0 / 60, 1.0, 1.0 / 60},
                                           StepCase{"capped", 2.0, 1.0, 1.0 / 3.0},
                                           StepCase{"paused", 1.0 / 60, 0.001, 0.001 / 60},
                                           StepCase{"frozen", 1.0 / 60, 0.0, 0.0},
                                           StepCase{"capped_paused", 1.0, 0.001, 0.001 / 3.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Time, AScaleWriteTakesEffectFromTheNextFrame) {
    TestEngine t;
    double seenInSameFrame = -1;
    t.start("s", [&](Engine&) {
        t.probe("P").atTick = [&](Probe&) {
            if (Time::frameCount() == 2) {
                Time::setTimeScale(0.0);
                seenInSameFrame = Time::deltaTime();
            }
        };
    });
    t.step(2);
    EXPECT_DOUBLE_EQ(seenInSameFrame, 1.0 / 60);
    EXPECT_DOUBLE_EQ(Time::timeScale(), 0.0);
    t.step(1);
    EXPECT_DOUBLE_EQ(t.engine.deltaTime(), 0.0);
    t.engine.setTimeScale(-1.0);  // ignored
    EXPECT_DOUBLE_EQ(Time::timeScale(), 0.0);
}

TEST(Time, CountdownSubtractsTheCappedFrameTime) {
    TestEngine t;
    double countdown = 3.0;
    int frames = 0;
    t.start("s", [&](Engine&) {
        t.probe("P").atTick = [&](Probe&) {
            countdown -= Time::deltaTime();
            ++frames;
        };
    });
    t.step(1, 0.5);  // the first frame only starts behaviours, then ticks once
    t.step(8, 0.5);  // each frame counts 1/3 s, not 0.5 s
    EXPECT_NEAR(countdown, 0.0, 1e-9);
    EXPECT_EQ(frames, 9);
}

TEST(Time, FixedStepsFollowGameTimeAndKeepTheirSize) {
    TestEngine t;
    int steps = 0;
    double stepDt = 0;
    t.start("s", [&](Engine&) {
        t.probe("P").atFixed = [&](Probe&) {
            ++steps;
            stepDt = Time::deltaTime();
        };
    });
    t.step(60);  // one second: 50 steps of 0.02
    EXPECT_EQ(steps, 50);
    EXPECT_DOUBLE_EQ(stepDt, 0.02);
    t.engine.setTimeScale(0.001);
    steps = 0;
    t.step(600);  // ten real seconds at 0.001: 0.01 s of game time, no full step
    EXPECT_EQ(steps, 0);
    t.step(1200);  // 30 real seconds in all: 0.03 s of game time, one step
    EXPECT_EQ(steps, 1);
    t.engine.setTimeScale(0.0);
    steps = 0;
    t.step(600);
    EXPECT_EQ(steps, 0);
}

TEST(Time, RealClockIgnoresTheScale) {
    TestEngine t;
    t.start("s", [](Engine&) {});
    t.engine.setTimeScale(0.0);
    t.step(120);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 1e-9);
    EXPECT_NEAR(Time::time(), 0.0, 1e-12);
}

TEST(Time, LocalClockCanBeSetAndAdvancesWithRealTime) {
    TestEngine t;
    t.start("s", [](Engine&) {});
    auto at = LocalClock::parse("2026-12-31T23:59:30");
    ASSERT_TRUE(at);
    t.engine.clock().set(*at);
    t.engine.setTimeScale(0.0);  // the local clock is real time
    t.step(60 * 45);
    EXPECT_EQ(LocalClock::format(t.engine.clock().now()), "2027-01-01T00:00:15");
    for (const char* bad : {"2026-02-30T00:00:00", "2026-13-01T00:00:00", "2026-1-1", "", "2026-01-01T00:00:00Z"})
        EXPECT_FALSE(LocalClock::parse(bad)) << bad;
}

// The seconds a date is stored and compared as, read as UTC: leap days count, and the count goes
// on past what a 32-bit time would hold.
TEST(Time, DatesAndTheirSecondsSince1970AreEachOthersInverse) {
    struct Case {
        DateTime date;
        int64_t seconds;
    };
    for (const Case& c : {Case{{1970, 1, 1, 0, 0, 0}, 0}, Case{{2000, 3, 1, 0, 0, 0}, 951868800},
                          Case{{2024, 2, 29, 12, 0, 0}, 1709208000}, Case{{2026, 12, 31, 23, 59, 59}, 1798761599},
                          Case{{2038, 1, 19, 3, 14, 8}, int64_t(1) << 31}}) {
        SCOPED_TRACE(LocalClock::format(c.date));
        EXPECT_EQ(LocalClock::secondsOf(c.date), c.seconds);
        EXPECT_EQ(LocalClock::dateOf(c.seconds), c.date);
    }
}

TEST(Random, SeededDrawsRepeatAndStayInTheHalfOpenRange) {
    Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        int x = a.range(1, 7);
        EXPECT_EQ(x, b.range(1, 7));
        EXPECT_GE(x, 1);
        EXPECT_LT(x, 7);
    }
    EXPECT_EQ(a.range(5, 5), 5);
    EXPECT_EQ(a.range(5, 2), 5);
}

}  // namespace
}  // namespace platform::testing
