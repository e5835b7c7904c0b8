// Standing still is where raycast cars misbehave: creep, shaking, sliding on slopes, jitter when
// braking to a stop. These drives check that a parked car stays parked.

#include <cmath>
#include <string>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "drive_measures.h"
#include "content/vehicles/vehicle_presets.h"
#include "test_track.h"

namespace platform::test {
namespace {

// The four inputs the drives feed to the car. The first value is the pedal: 1 is full gas and -1
// is full brake. The same -1 that stops the car goes on to engage reverse if it is kept down, so a
// test that wants a standing car must leave kBrake once holding() turns true.
constexpr CarControl kGas{1.0f, 0.0f, false};
constexpr CarControl kBrake{-1.0f, 0.0f, false};
constexpr CarControl kIdle{};
constexpr CarControl kHandbrake{0.0f, 0.0f, true};
// A rise of 1 m for each 10 m, about 5.7 degrees. Tests that want flat ground construct TestTrack
// without an argument.
constexpr float kGradePercent = 10.0f;

// The car first gets one idle second to settle, and only then are the reference position and
// rotation taken, so sinking onto the springs is not mistaken for creep.
TEST(Standstill, ParkedOnFlatGroundForAMinuteItNeitherCreepsNorTurns) {
    TestTrack track;
    track.placeCar(content::hatchbackSettings(), 4.0f, 7.0f, 33.0f);
    track.run(kIdle, 1.0f);
    const glm::vec3 start = track.position();
    const glm::quat rotation = track.rotation();
    for (int second = 0; second < 60; ++second) {
        track.run(kIdle, 1.0f);
        // Speed is signed, hence fabs. It is sampled once a second, which alone would miss a slow
        // crawl: 0.01 km/h kept up for 60 s is about 17 cm. The 1 cm distance check after the loop
        // catches that.
        ASSERT_LT(std::fabs(track.car().speedKmh()), 0.01f) << "after " << second << " s";
    }
    EXPECT_LT(glm::distance(track.position(), start), 0.01f);
    EXPECT_LT(angleBetweenDeg(track.rotation(), rotation), 0.01f);
    EXPECT_TRUE(track.car().holding());
}

struct SlopeCase {
    const char* name;
    float headingDeg;  // 0 faces uphill, 180 downhill, 90 across
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failures instead of the raw bytes of the struct. It must stay in the same namespace as
// SlopeCase.
void PrintTo(const SlopeCase& c, std::ostream* os) { *os << c.name; }

class SlopeHold : public ::testing::TestWithParam<SlopeCase> {};

// Unlike the flat test, the reference is taken straight after placing the car, so any slip while
// the tyres first take up the load counts towards the 2 cm.
TEST_P(SlopeHold, LeftWithNoInputOnA10PercentSlopeItStaysPutFor10Seconds) {
    TestTrack track(kGradePercent);
    track.placeCar(content::hatchbackSettings(), 0.0f, 0.0f, GetParam().headingDeg);
    const glm::vec3 start = track.position();
    const glm::quat rotation = track.rotation();
    track.run(kIdle, 10.0f);
    EXPECT_LT(glm::distance(track.position(), start), 0.02f);
    EXPECT_LT(angleBetweenDeg(track.rotation(), rotation), 0.1f);
}

// The lambda turns the case name into the test's suffix, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Headings, SlopeHold,
                         ::testing::Values(SlopeCase{"uphill", 0.0f}, SlopeCase{"downhill", 180.0f},
                                           SlopeCase{"across", 90.0f}, SlopeCase{"diagonal", -45.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StopCase {
    const char* name;
    float headingDeg;
    // Input applied for the 10 s after the hold begins.
    CarControl afterStop;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopOnSlope : public ::testing::TestWithParam<StopCase> {};

// Drives up to speed, brakes until the car reports that it is holding, then swaps the brake for
// the case's input. Both runUntil calls are asserted because the final distance means nothing if
// the car never moved or never stopped.
TEST_P(StopOnSlope, BrakedToAStopOnA10PercentSlopeItHoldsFor10Seconds) {
    TestTrack track(kGradePercent);
    track.placeCar(content::hatchbackSettings(), 0.0f, 0.0f, GetParam().headingDeg);
    ASSERT_TRUE(track.runUntil(kGas, [](const Vehicle& c) { return c.speedKmh() >= 15.0f; }, 10.0f));
    ASSERT_TRUE(track.runUntil(kBrake, [](const Vehicle& c) { return c.holding(); }, 5.0f));
    // Taken at the moment the hold begins, so the braking distance is left out and only movement
    // during the hold is measured.
    const glm::vec3 stopped = track.position();
    track.run(GetParam().afterStop, 10.0f);
    EXPECT_LT(glm::distance(track.position(), stopped), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Cases, StopOnSlope,
                         ::testing::Values(StopCase{"uphillIdle", 0.0f, kIdle}, StopCase{"uphillHandbrake", 0.0f, kHandbrake},
                                           StopCase{"downhillIdle", 180.0f, kIdle},
                                           StopCase{"downhillHandbrake", 180.0f, kHandbrake}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Standstill, BrakingToAStopDoesNotJitterWhileTheBrakeStaysDown) {
    TestTrack track;
    const VehicleSettings settings = content::hatchbackSettings();
    track.placeCar(settings);
    ASSERT_TRUE(track.runUntil(kGas, [](const Vehicle& c) { return c.speedKmh() >= 20.0f; }, 10.0f));
    ASSERT_TRUE(track.runUntil(kBrake, [](const Vehicle& c) { return c.holding(); }, 5.0f));
    const glm::vec3 stopped = track.position();
    // Brake still held: the car rocks once on its springs and stays, until reverse engages.
    int reversals = 0;
    float previous = track.car().speedKmh();
    // Ends when reverse engages, since from then on the brake input is meant to move the car. The
    // step that engages it is still checked against the limits below. The cap of 100 steps turns a
    // gear change that never comes into a failure instead of an endless loop.
    for (int steps = 0; track.car().gear() != 'R'; ++steps) {
        ASSERT_LT(steps, 100) << "reverse never engaged";
        track.step(kBrake);
        const float speed = track.car().speedKmh();
        // The product is negative only when the sign flips between two steps: 0.2 then -0.1 gives
        // -0.02 and counts, while 0.2 then 0 gives 0 and does not.
        if (speed * previous < 0.0f) ++reversals;
        previous = speed;
        EXPECT_LT(std::fabs(speed), 0.5f);
        EXPECT_LT(glm::distance(track.position(), stopped), 0.005f);
    }
    EXPECT_LE(reversals, 2);
}

TEST(Standstill, AfterStoppingTheRockingDiesOutCompletely) {
    TestTrack track;
    track.placeCar(content::hatchbackSettings());
    ASSERT_TRUE(track.runUntil(kGas, [](const Vehicle& c) { return c.speedKmh() >= 20.0f; }, 10.0f));
    ASSERT_TRUE(track.runUntil(kBrake, [](const Vehicle& c) { return c.holding(); }, 5.0f));
    track.run(kIdle, 3.0f);
    // Two heights one step apart measure leftover vertical motion, so the test needs no knowledge
    // of the car's proper ride height.
    const float height = track.chassis().getWorldTransform().getOrigin().y();
    track.step(kIdle);
    EXPECT_LT(std::fabs(track.chassis().getWorldTransform().getOrigin().y() - height), 1e-5f);
    EXPECT_LT(track.chassis().getAngularVelocity().length(), 1e-3f);
    EXPECT_LT(std::fabs(track.car().speedKmh()), 0.01f);
}

class HillStart : public ::testing::TestWithParam<NamedCar> {};

// Progress is measured along the direction the car faced after settling. `lowest` starts at 0 and
// can only fall, so it keeps the deepest roll-back even if the car later recovers: progress of
// -0.002, then 0.3, leaves it at -0.002, within the 5 mm allowed.
TEST_P(HillStart, FullGasUphillPullsAwayWithoutRollingBack) {
    TestTrack track(kGradePercent);
    track.placeCar(GetParam().make());
    track.run(kIdle, 1.0f);
    const glm::vec3 start = track.position();
    const glm::vec3 heading = track.forward();
    float lowest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        track.step(kGas);
        lowest = std::fmin(lowest, along(start, heading, track.position()));
    }
    EXPECT_GT(lowest, -0.005f);
    EXPECT_GT(along(start, heading, track.position()), 1.0f);
}

// Each case holds a pointer to a preset function, and the test calls it through make() to get its
// own settings.
INSTANTIATE_TEST_SUITE_P(Cars, HillStart,
                         ::testing::Values(NamedCar{"hatchback", &content::hatchbackSettings}, NamedCar{"bus", &content::busSettings},
                                           NamedCar{"sports", &content::sportsCarSettings}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::test
