// What the wheels stand on: every kind of floor collider at the same ride height, and trigger
// volumes (parking-bay sensors) that the wheels must look through.

#include <cmath>
#include <string>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "content/vehicles/vehicle_presets.h"
#include "test_track.h"

namespace platform::test {
namespace {

constexpr CarControl kIdle{};

float rideHeight(TestTrack& track) {
    return track.chassis().getWorldTransform().getOrigin().y();
}

struct FloorCase {
    const char* name;
    Floor floor;
};

void PrintTo(const FloorCase& c, std::ostream* os) { *os << c.name; }

class Floors : public ::testing::TestWithParam<FloorCase> {};

TEST_P(Floors, CarStandsAtItsRideHeightAndDrivesAcross) {
    TestTrack track(0.0f, GetParam().floor);
    const VehicleSettings settings = content::hatchbackSettings();
    track.placeCar(settings);
    track.run(kIdle, 2.0f);
    EXPECT_NEAR(rideHeight(track), settings.centreOfMassHeight, 0.005f);
    const glm::vec3 parked = track.position();
    track.run(kIdle, 5.0f);
    EXPECT_LT(glm::distance(track.position(), parked), 0.001f);

    // Over the joins between tiles too: the height never jumps.
    float lowest = rideHeight(track);
    float highest = lowest;
    for (int i = 0; i < 300; ++i) {
        track.step(CarControl{cruiseThrottle(track.car(), 20.0f), 0.0f, false});
        if (i > 50) {  // past the pull-away squat
            lowest = std::fmin(lowest, rideHeight(track));
            highest = std::fmax(highest, rideHeight(track));
        }
    }
    EXPECT_GT(track.position().z, 20.0f);
    EXPECT_LT(highest - lowest, 0.005f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Floors,
                         ::testing::Values(FloorCase{"bigBox", Floor::Box}, FloorCase{"compoundBoxes", Floor::CompoundBoxes},
                                           FloorCase{"plane", Floor::Plane}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Ground, WheelsLookThroughTriggerVolumes) {
    TestTrack track;
    const VehicleSettings settings = content::hatchbackSettings();
    // A bay sensor around the parked car, and one across the road ahead.
    track.addBox({0.0f, 0.5f, 0.0f}, {3.0f, 1.0f, 4.0f}, true);
    track.addBox({0.0f, 0.5f, 20.0f}, {3.0f, 1.0f, 2.0f}, true);
    track.placeCar(settings);
    track.run(kIdle, 2.0f);
    EXPECT_NEAR(rideHeight(track), settings.centreOfMassHeight, 0.005f);
    for (int i = 0; i < 450; ++i) {
        track.step(CarControl{cruiseThrottle(track.car(), 15.0f), 0.0f, false});
        if (i > 50) {
            ASSERT_NEAR(rideHeight(track), settings.centreOfMassHeight, 0.02f) << "step " << i;
        }
    }
    EXPECT_GT(track.position().z, 28.0f);  // all the way through the second sensor
}

TEST(Ground, WheelsStandOnASolidPlinth) {
    TestTrack track;
    const VehicleSettings settings = content::hatchbackSettings();
    // A 10 cm plinth under the whole car: the car stands on it, higher by exactly its height.
    track.addBox({0.0f, 0.05f, 0.0f}, {5.0f, 0.05f, 5.0f}, false);
    track.placeCar(settings);
    track.car().reset(VehiclePose{{0.0f, 0.1f, 0.0f}, glm::quat(1, 0, 0, 0)});
    track.run(kIdle, 2.0f);
    EXPECT_NEAR(rideHeight(track), 0.1f + settings.centreOfMassHeight, 0.005f);
}

}  // namespace
}  // namespace platform::test
