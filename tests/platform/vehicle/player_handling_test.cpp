// The handling a player feels through the keys, for each base tuning: reverse is a crawl, a held
// steering key eases to full lock in about a quarter second, and the brake key builds its force,
// which costs about half the build time's travel on a stop. One line per car is printed (the
// README's table of how the cars drive comes from it).

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "car_measures.h"
#include "content/vehicles/vehicle_presets.h"
#include "platform/vehicle/control_ramp.h"
#include "test_track.h"

namespace platform::test {
namespace {

class PlayerHandling : public ::testing::TestWithParam<NamedCar> {};

TEST_P(PlayerHandling, ReverseCrawlsSteeringEasesInAndTheBrakeBuilds) {
    const VehicleSettings s = GetParam().make();
    const Measured m = measure(s);
    std::printf(
        "  %-10s top %4.1f km/h  0-30 %4.2f s  turn %4.2f m  stop %4.2f m  |  reverse %4.1f km/h  "
        "key to full lock %4.2f s  key stop %4.2f m  first 0.1 s of braking %3.0f %%\n",
        GetParam().name, m.topSpeedKmh, m.secondsTo30, m.turnRadius, m.stopFrom30, m.reverseKmh,
        m.keyToFullLock, m.keyStopFrom30, 100.0f * m.keyBrakeFirst01);

    EXPECT_LE(m.reverseKmh, 10.3f);
    EXPECT_GE(m.reverseKmh, 9.5f);
    EXPECT_GE(m.keyToFullLock, kSteerRampSeconds - 0.02f) << "a key must not snap the wheels round";
    EXPECT_LE(m.keyToFullLock, 0.35f);
    EXPECT_LT(m.keyBrakeFirst01, 0.3f) << "the brake key stamps on the brakes";
    const float v = 30.0f / 3.6f;
    EXPECT_NEAR(m.keyStopFrom30 - m.stopFrom30, 0.5f * v * kBrakeBuildSeconds, 0.35f);
}

INSTANTIATE_TEST_SUITE_P(Cars, PlayerHandling,
                         ::testing::Values(NamedCar{"hatchback", &content::hatchbackSettings},
                                           NamedCar{"bus", &content::busSettings},
                                           NamedCar{"sports", &content::sportsCarSettings}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::test
