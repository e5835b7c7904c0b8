// The garage's cars on the test track: each drives within what the levels allow (a turning circle
// that fits their lanes, a brisk pull-away, a short stop, a reverse crawl), and between them they
// drive noticeably differently, as the garage's measured table says. Prints one line per car (the
// README's handling table comes from it).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "content/cars/car_catalogue.h"
#include "content/cars/car_handling.h"
#include "platform/vehicle/car_measures.h"

namespace {

using namespace scenes;

TEST(CarHandling, EveryCarFitsTheLevelsAndTheyDriveDifferently) {
    std::vector<std::string> errors;
    const auto cars = loadCarCatalogue(carCatalogueFile(CARPARK_ASSETS_DIR), errors);
    ASSERT_FALSE(cars.empty()) << errors.front();
    // The garage's handling bars read this table: it must follow the cars as they drive.
    const std::vector<MeasuredHandling>& table = measuredHandling();
    ASSERT_EQ(table.size(), cars.size());
    float fastest = 1e9f, slowest = 0, tightest = 1e9f, widest = 0;
    for (const CarSpec& car : cars) {
        const platform::test::Measured m = platform::test::measure(car.settings);
        std::printf("  %-10s top %5.1f km/h  0-30 %4.2f s  turn radius %4.2f m  stop from 30 %4.2f m  reverse %4.1f km/h"
                    "  key to full lock %4.2f s  key stop from 30 %4.2f m\n",
                    car.name.c_str(), m.topSpeedKmh, m.secondsTo30, m.turnRadius, m.stopFrom30, m.reverseKmh,
                    m.keyToFullLock, m.keyStopFrom30);
        EXPECT_NEAR(m.topSpeedKmh, car.settings.topSpeedKmh, 1.0f) << car.name;
        const MeasuredHandling& row = table[size_t(&car - cars.data())];
        EXPECT_EQ(row.name, car.name);
        EXPECT_NEAR(row.secondsTo30, m.secondsTo30, 0.05f) << car.name << ": the garage's acceleration bar is stale";
        EXPECT_NEAR(row.turnRadius, m.turnRadius, 0.05f) << car.name << ": the garage's turning bar is stale";
        EXPECT_LT(m.secondsTo30, 4.0f) << car.name;
        EXPECT_LT(m.turnRadius, 6.0f) << car.name << " cannot turn in the levels' lanes";
        EXPECT_LT(m.stopFrom30, 6.0f) << car.name;
        EXPECT_LT(m.keyStopFrom30, 7.0f) << car.name;
        EXPECT_LE(m.reverseKmh, 10.3f) << car.name;
        EXPECT_LE(m.keyToFullLock, 0.35f) << car.name;
        fastest = std::min(fastest, m.secondsTo30);
        slowest = std::max(slowest, m.secondsTo30);
        tightest = std::min(tightest, m.turnRadius);
        widest = std::max(widest, m.turnRadius);
    }
    // Noticeably different: the quickest pulls away in under 70 % of the slowest's
    // time, and the widest turning circle is a third larger than the tightest.
    EXPECT_LT(fastest, slowest * 0.7f);
    EXPECT_GT(widest, tightest * 1.33f);
}

}  // namespace
