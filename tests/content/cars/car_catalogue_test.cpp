// The garage's catalogue: the shipped file describes fourteen distinct, drivable cars, and a
// broken file is refused with the file and line of every problem instead of selling half a garage.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>

#include <unistd.h>

#include "content/cars/car_catalogue.h"
#include "content/format/file_errors.h"
#include "content/levels/level_loader.h"
#include "progress/keys.h"

namespace {

using namespace scenes;

std::filesystem::path shipped() { return carCatalogueFile(CARPARK_ASSETS_DIR); }

TEST(CarCatalogue, ShippedGarageHasFourteenDistinctCarsWithRisingPrices) {
    std::vector<std::string> errors;
    auto cars = loadCarCatalogue(shipped(), errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(cars.size(), size_t(progress::kCarCount));
    EXPECT_EQ(cars[0].price, 0);
    std::set<std::tuple<int, float, float, float>> looks;  // cabin, width, length, red
    for (size_t i = 0; i < cars.size(); ++i) {
        if (i > 0) {
            EXPECT_GT(cars[i].price, cars[i - 1].price) << cars[i].name;
        }
        const auto& s = cars[i].settings;
        looks.insert({int(cars[i].look.cabin), s.chassisHalfExtents.x, s.chassisHalfExtents.z, cars[i].look.paint.r});
        EXPECT_TRUE(validate(s).empty()) << cars[i].name;
        // Every car fits the smallest bay the levels may have (2.6 x 6.0 m).
        EXPECT_LE(s.chassisHalfExtents.x * 2, 2.6f) << cars[i].name;
        EXPECT_LE(s.chassisHalfExtents.z * 2, 6.0f) << cars[i].name;
    }
    EXPECT_EQ(looks.size(), cars.size()) << "two cars look alike";
}

TEST(CarCatalogue, HandlingDiffersWhereTheFileSaysSo) {
    std::vector<std::string> errors;
    auto cars = loadCarCatalogue(shipped(), errors);
    ASSERT_EQ(cars.size(), size_t(progress::kCarCount));
    const auto& hatch = cars[0].settings;
    const auto& super = cars[13].settings;
    const auto& bus = cars[12].settings;
    // Stronger engines pull harder per kilogram; heavier cars brake with more force for the same stop.
    EXPECT_GT(super.maxDriveForce / super.massKg, hatch.maxDriveForce / hatch.massKg);
    EXPECT_GT(bus.brakeForce, hatch.brakeForce);
    EXPECT_FLOAT_EQ(bus.brakeForce / bus.massKg, hatch.brakeForce / hatch.massKg);
    EXPECT_GT(super.topSpeedKmh, bus.topSpeedKmh);
    EXPECT_GT(bus.wheelbase, hatch.wheelbase);
    // The largest car is the one with the biggest footprint; every bay must hold its size.
    EXPECT_EQ(largestCar(cars), 13);
    const glm::vec2 size = largestCarSize(cars);
    EXPECT_FLOAT_EQ(size.x, 2.04f);
    EXPECT_FLOAT_EQ(size.y, 5.4f);
    // The level checks that run without a catalogue assume the room this garage needs.
    EXPECT_NEAR(carRoom(cars).x, kLargestCar.x, 1e-5f);
    EXPECT_NEAR(carRoom(cars).y, kLargestCar.y, 1e-5f);
}

TEST(CarCatalogue, TallCarsKeepTheirBoxOutOfTheRoadWhenTheRaisingVolumeDropsIt) {
    // The raising volume sets the box centre to 0.09 m above the centre of mass when it resets.
    std::vector<std::string> errors;
    for (const CarSpec& c : loadCarCatalogue(shipped(), errors)) {
        const auto& s = c.settings;
        EXPECT_GT(s.centreOfMassHeight + 0.0899f - s.chassisHalfExtents.y, 0.0f) << c.name;
    }
}

/// A valid one-car entry with `key` replaced by `line` (or removed when `line` is empty).
std::string car(const std::string& name, int price, const std::string& key = "", const std::string& line = "") {
    std::vector<std::pair<std::string, std::string>> keys = {
        {"price", "price " + std::to_string(price)}, {"body", "body 1.7 4.0 0.55"}, {"cabin", "cabin hatch 0.55"},
        {"wheels", "wheels 0.31 2.5"}, {"paint", "paint 1 0 0"}, {"roof", "roof none"}, {"mass", "mass 1150"},
        {"power", "power 60"}, {"topspeed", "topspeed 60"}, {"steering", "steering 35"}, {"grip", "grip 1.2"},
        {"drive", "drive front"}};
    std::string text = "car " + name + "\n";
    for (auto& [k, v] : keys) {
        if (k == key) {
            if (!line.empty()) text += "  " + line + "\n";
        } else {
            text += "  " + v + "\n";
        }
    }
    return text;
}

/// A full garage of valid cars, car `broken` (1-based) written with `key` replaced by `line`.
std::string garage(int broken = 0, const std::string& key = "", const std::string& line = "") {
    std::string text = "# a test garage\n";
    for (int i = 1; i <= progress::kCarCount; ++i)
        text += i == broken ? car("Car" + std::to_string(i), (i - 1) * 100, key, line)
                            : car("Car" + std::to_string(i), (i - 1) * 100);
    return text;
}

/// garage() with car `n` named `name` (written as given, so it may be quoted).
std::string renamed(int n, const std::string& name) {
    std::string text = garage();
    const std::string from = "car Car" + std::to_string(n) + "\n";
    text.replace(text.find(from), from.size(), "car " + name + "\n");
    return text;
}

class BrokenCatalogue : public ::testing::TestWithParam<std::tuple<const char*, std::string, std::string>> {
protected:
    std::filesystem::path write(const std::string& text) {
        // Tests run in parallel processes: the process id keeps their files apart.
        auto file = std::filesystem::temp_directory_path() /
                    ("carpark-cars-" + std::to_string(getpid()) + "-" + std::to_string(counter_++) + ".txt");
        std::ofstream(file) << text;
        files_.push_back(file);
        return file;
    }
    ~BrokenCatalogue() override {
        for (auto& f : files_) std::filesystem::remove(f);
    }

private:
    int counter_ = 0;
    std::vector<std::filesystem::path> files_;
};

TEST_P(BrokenCatalogue, IsRefusedNamingFileAndLine) {
    const auto& [what, text, expected] = GetParam();
    auto file = write(text);
    std::vector<std::string> errors;
    auto cars = loadCarCatalogue(file, errors);
    EXPECT_TRUE(cars.empty()) << what;
    ASSERT_FALSE(errors.empty()) << what;
    bool found = false;
    for (const std::string& e : errors) found = found || e.find(expected) != std::string::npos;
    EXPECT_TRUE(found) << what << ": no error contains \"" << expected << "\"; first: " << errors.front();
    EXPECT_EQ(errors.front().rfind(file.string() + ":", 0), 0u) << errors.front();
}

// Car 2's entry starts on line 15 of garage(): line 1 is the comment, each car takes 13 lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCatalogue,
    ::testing::Values(
        std::make_tuple("unknown key", garage(2, "roof", "spoiler big"), ":21: unknown key 'spoiler'"),
        std::make_tuple("missing key", garage(2, "grip"), ":15: car Car2 has no 'grip'"),
        std::make_tuple("repeated key", garage(2, "grip", "mass 1200"), "'mass' given twice"),
        std::make_tuple("out of range", garage(2, "mass", "mass 90000"), "mass value 90000 is outside 300..6000"),
        std::make_tuple("not a number", garage(2, "power", "power lots"), "'lots' is not a number"),
        std::make_tuple("not finite", garage(2, "power", "power nan"), "'nan' is not a number"),
        std::make_tuple("open quote", garage(2, "roof", "roof \"none"), ":21: unterminated quote"),
        std::make_tuple("wrong word", garage(2, "cabin", "cabin tank 0.5"), "'tank' is not a kind of cabin"),
        std::make_tuple("wrong count", garage(2, "body", "body 1.7 4.0"), "'body' takes 3 values, got 2"),
        std::make_tuple("wheelbase longer than the car", garage(2, "wheels", "wheels 0.31 3.9"),
                        "the wheelbase does not fit in the body"),
        std::make_tuple("key before any car", "price 3\n" + garage(), ":1: 'price' before the first 'car' line"),
        std::make_tuple("too few cars", car("Only", 0), "the garage needs 14 cars, the file has 1"),
        std::make_tuple("car 1 not free", garage(1, "price", "price 50"), "car 1 must be free"),
        std::make_tuple("prices not rising", garage(3, "price", "price 100"), "car 3 must cost more than car 2"),
        std::make_tuple("same name twice", garage() + car("Car1", 99999), "a second car named Car1"),
        std::make_tuple("empty file", std::string(), "the garage needs 14 cars"),
        // Names are shown as stored: nothing that hides, reorders or breaks the text.
        std::make_tuple("control byte in a name", renamed(2, "\"Car\x07Two\""), ":15: the car name contains a control character"),
        std::make_tuple("C1 control in a name", renamed(2, "Car\xc2\x9b" "2"), ":15: the car name contains a control character"),
        std::make_tuple("invalid UTF-8 in a name", renamed(2, "Car\xff"), ":15: the car name contains invalid UTF-8"),
        std::make_tuple("cut UTF-8 in a name", renamed(2, "Car\xc3"), ":15: the car name contains invalid UTF-8"),
        std::make_tuple("right-to-left override in a name", renamed(2, "Car\xe2\x80\xae" "2"),
                        ":15: the car name contains a bidirectional formatting character"),
        std::make_tuple("isolate in a name", renamed(2, "Car\xe2\x81\xa7" "2"),
                        ":15: the car name contains a bidirectional formatting character")),
    [](const auto& info) {
        std::string name = std::get<0>(info.param);
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST_F(BrokenCatalogue, PrintableNamesInAnyScriptAreKept) {
    std::vector<std::string> errors;
    const auto cars = loadCarCatalogue(write(renamed(2, "K\xc3\xa4" "fer") + "\n"), errors);
    ASSERT_EQ(cars.size(), size_t(progress::kCarCount)) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(cars[1].name, "K\xc3\xa4" "fer");
}

TEST_F(BrokenCatalogue, CapsLinesAndErrorsPerFile) {
    // Thousands of broken lines: the list stops at the cap.
    std::string noisy = garage();
    for (int i = 0; i < 3000; ++i) noisy += "spoiler big\n";
    std::vector<std::string> errors;
    EXPECT_TRUE(loadCarCatalogue(write(noisy), errors).empty());
    ASSERT_EQ(errors.size(), content::kMaxErrorsPerFile + 1);
    EXPECT_NE(errors.back().find("too many errors; the rest are not listed"), std::string::npos);
    // Thousands of well-formed lines: the file is refused at the first past the limit.
    std::string endless;
    for (int i = 0; i < 4001; ++i) endless += "car C" + std::to_string(i) + "\n";
    errors.clear();
    EXPECT_TRUE(loadCarCatalogue(write(endless), errors).empty());
    EXPECT_NE(errors.front().find(":4001: more than 4000 lines of cars and keys; not a catalogue"), std::string::npos)
        << errors.front();
}

TEST(CarCatalogue, UnreadableAndHugeFilesAreRefused) {
    std::vector<std::string> errors;
    EXPECT_TRUE(loadCarCatalogue("/nonexistent/catalogue.txt", errors).empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot be read"), std::string::npos);

    auto file = std::filesystem::temp_directory_path() / ("carpark-cars-huge-" + std::to_string(getpid()) + ".txt");
    std::ofstream(file) << std::string(300 * 1024, '#');
    errors.clear();
    EXPECT_TRUE(loadCarCatalogue(file, errors).empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("larger than"), std::string::npos);
    std::filesystem::remove(file);
}

}  // namespace
