// Cars differ only by their settings: three presets, each measured on the track, drive as their
// numbers say and differ from each other the way those numbers differ.

#include <cmath>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include "content/vehicles/vehicle_presets.h"
#include "platform/vehicle/car_measures.h"
#include "platform/vehicle/drive_measures.h"
#include "platform/vehicle/test_track.h"

namespace content {
namespace {

using namespace platform;
using namespace platform::test;

constexpr float kKmh = 1.0f / 3.6f;

// 0 to 30 km/h by the force law the settings describe: force-limited, then power-limited.
float idealSecondsTo30(const VehicleSettings& s) {
    const float power = s.enginePowerKw * 1000.0f;
    const float target = 30.0f * kKmh;
    // Speed at which full force uses up full power. With 1000 kg, 50 kW and 10000 N it is 5 m/s,
    // giving 0.5 s below it and about 0.44 s from there to 8.33 m/s. A car whose corner lies above
    // the target never becomes power-limited, and the second term is 0.
    const float corner = std::fmin(target, power / s.maxDriveForce);
    const float forceLimited = s.massKg * corner / s.maxDriveForce;
    const float powerLimited = s.massKg * (target * target - corner * corner) / (2.0f * power);
    // Force rising evenly from zero loses half the ramp's worth of push, hence the half.
    return forceLimited + powerLimited + 0.5f * s.driveRampSeconds;
}

struct Car {
    const char* name;
    VehicleSettings settings;
};

TEST(Presets, EachCarDrivesAsItsSettingsSayAndTheyDiffer) {
    // The order matters: results is filled in step with it and read back by index below.
    const Car cars[] = {{"hatchback", hatchbackSettings()}, {"bus", busSettings()}, {"sports", sportsCarSettings()}};
    std::vector<Measured> results;
    for (const Car& car : cars) {
        const VehicleSettings& s = car.settings;
        const Measured m = measure(s);
        results.push_back(m);
        const float radius = s.wheelbase / std::tan(glm::radians(s.steeringLockDeg));
        // Braking distance v * v / (2a) with a = brakeForce / massKg: 8 m/s2 from 30 km/h gives
        // about 4.3 m.
        const float stop = 30.0f * kKmh * 30.0f * kKmh / (2.0f * s.brakeForce / s.massKg);
        EXPECT_NEAR(m.topSpeedKmh, s.topSpeedKmh, 0.5f) << car.name;
        EXPECT_NEAR(m.secondsTo30, idealSecondsTo30(s), 0.1f * idealSecondsTo30(s) + kStep) << car.name;
        EXPECT_NEAR(m.turnRadius, radius, 0.03f * radius) << car.name;
        // The band is lopsided: a stop may run nearly 10% long but under 2% short.
        EXPECT_GT(m.stopFrom30, 0.98f * stop) << car.name;
        EXPECT_LT(m.stopFrom30, 1.1f * stop) << car.name;
        std::printf("  %-10s top %5.1f km/h  0-30 %4.2f s  turn radius %5.2f m  stop from 30 %4.2f m\n", car.name,
                    m.topSpeedKmh, m.secondsTo30, m.turnRadius, m.stopFrom30);
    }
    // These references are taken after the last push_back, since growing the vector could
    // invalidate them.
    const Measured& hatch = results[0];
    const Measured& bus = results[1];
    const Measured& sports = results[2];
    EXPECT_LT(sports.secondsTo30, hatch.secondsTo30);
    EXPECT_LT(hatch.secondsTo30, bus.secondsTo30);
    EXPECT_GT(sports.topSpeedKmh, hatch.topSpeedKmh);
    EXPECT_GT(hatch.topSpeedKmh, bus.topSpeedKmh);
    EXPECT_GT(bus.turnRadius, sports.turnRadius);
    EXPECT_GT(sports.turnRadius, hatch.turnRadius);
}

}  // namespace
}  // namespace content
