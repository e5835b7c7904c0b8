// The garage's handling bars over the shipped catalogue: every bar inside its range, the ends of
// each scale where the catalogue and the track put them, and no two cars alike.

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "content/cars/car_catalogue.h"
#include "content/cars/car_handling.h"

namespace {

using namespace scenes;

// Loads the car catalogue from the assets and checks the bars computed from it, one set of four
// per car in catalogue order. The bars are relative to the garage passed in, so the tests look at
// the ends of each scale and at garages of unusual make-up. Adding or retuning a car can therefore
// move the expected extremes.
std::vector<CarSpec> shipped() {
    std::vector<std::string> errors;
    return loadCarCatalogue(carCatalogueFile(CARPARK_ASSETS_DIR), errors);
}

size_t carNamed(const std::vector<CarSpec>& cars, const std::string& name) {
    for (size_t i = 0; i < cars.size(); ++i)
        if (cars[i].name == name) return i;
    // Records the failure but carries on with index 0, so callers must have checked that the
    // garage is not empty.
    ADD_FAILURE() << name << " is not in the garage";
    return 0;
}

TEST(HandlingBars, SpanTheGarageAndTellEveryCarApart) {
    const std::vector<CarSpec> cars = shipped();
    ASSERT_FALSE(cars.empty());
    const std::vector<HandlingBars> bars = handlingBars(cars);
    ASSERT_EQ(bars.size(), cars.size());
    std::set<std::tuple<float, float, float, float>> seen;
    for (const HandlingBars& b : bars) {
        for (float v : {b.topSpeed, b.acceleration, b.turning, b.grip}) {
            EXPECT_GE(v, kBarFloor);
            EXPECT_LE(v, 1.0f);
        }
        // Identical sets of four collapse into one entry, so the set is smaller than the garage if
        // two cars match exactly.
        seen.insert({b.topSpeed, b.acceleration, b.turning, b.grip});
    }
    EXPECT_EQ(seen.size(), cars.size()) << "two cars show the same four bars";
    // The ends of each scale: quickest and slowest, tightest and widest (longer bar = better).
    const HandlingBars super = bars[carNamed(cars, "Supercar")], bus = bars[carNamed(cars, "Minibus")];
    EXPECT_EQ(super.topSpeed, 1.0f);
    EXPECT_EQ(super.acceleration, 1.0f);
    EXPECT_EQ(super.grip, 1.0f);
    EXPECT_EQ(bus.topSpeed, kBarFloor);
    EXPECT_EQ(bus.acceleration, kBarFloor);
    EXPECT_EQ(bars[carNamed(cars, "Roadster")].turning, 1.0f);
    EXPECT_EQ(bars[carNamed(cars, "Limousine")].turning, kBarFloor);
}

TEST(HandlingBars, ACarTheTrackHasNotMeasuredSitsMidScaleAndAGarageOfOneFillsItsBars) {
    std::vector<CarSpec> cars = shipped();
    ASSERT_FALSE(cars.empty());
    // The new name has no track measurements, so acceleration and turning fall back to the middle
    // of the scale.
    cars.back().name = "Prototype";
    const HandlingBars proto = handlingBars(cars).back();
    EXPECT_FLOAT_EQ(proto.acceleration, (1.0f + kBarFloor) / 2);
    EXPECT_FLOAT_EQ(proto.turning, (1.0f + kBarFloor) / 2);
    // This also relies on the last car in the catalogue having the garage's highest top speed.
    EXPECT_EQ(proto.topSpeed, 1.0f) << "the catalogue's own figures still count";
    // With one car the best and worst coincide, leaving no span to scale by; the bars must come
    // out full.
    const std::vector<HandlingBars> one = handlingBars({cars.front()});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].topSpeed, 1.0f);
    EXPECT_EQ(one[0].turning, 1.0f);
    EXPECT_TRUE(handlingBars({}).empty());
}

}  // namespace
