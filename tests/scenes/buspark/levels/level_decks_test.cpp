// Upper floors: ramp and deck lines, the checks that keep a multi-storey level buildable, the
// surface everything is stood on, and the autopilot driving cars up a ramp and up a lift onto a
// deck and parking there.

#include <gtest/gtest.h>

#include "content/levels/level_footprints.h"

#include <cmath>
#include <cstdio>

#include "content/cars/car_catalogue.h"
#include "content/levels/level_files.h"
#include "content/levels/level_loader.h"
#include "content/levels/level_surface.h"
#include "platform/physics/physics_components.h"
#include "content/vehicles/vehicle_presets.h"
#include "scenes/buspark/levels/level_drive.h"

namespace scenes::testing {
namespace {

using namespace platform;

// A ramp from the ground at z = -12 up to a deck whose top is 3 m high from z = 0 on; the bay
// and a cone stand on the deck. Lines 1-9; extra lines go after.
const std::string kRampLevel =
    "level modern 1\n"
    "ground 40 50\n"
    "spawn 0 -20 0\n"
    "ramp 0 -6 0 4.4 12 3\n"
    "deck 0 9 16 18 3\n"
    "finish 0 12 0 3.2 6.5\n"
    "cone 5 12\n"
    "route 0 -14\n"
    "route 0 13.5\n";

// The same deck reached by a lift in front of it instead (lines 1-8).
const std::string kLiftLevel =
    "level modern 2\n"
    "ground 40 50\n"
    "spawn 0 -20 0\n"
    "lift 0 -4 0 3.6 7 3 6\n"
    "deck 0 8 16 17 3\n"
    "finish 0 10.5 0 3.2 6.5\n"
    "route 0 -12\n"
    "route 0 12\n";

LevelData parsed(const std::string& text) {
    std::vector<std::string> errors;
    auto level = parseLevel(text, "t.lvl", errors);
    EXPECT_TRUE(level) << (errors.empty() ? "" : errors.front());
    return level.value_or(LevelData{});
}

/// The largest car of the garage, as the catalogue describes it.
VehicleSettings largeCarSettings() {
    std::vector<std::string> errors;
    const auto cars = loadCarCatalogue(carCatalogueFile(levelsDir().parent_path()), errors);
    EXPECT_FALSE(cars.empty()) << (errors.empty() ? "" : errors.front());
    return cars.empty() ? VehicleSettings{} : cars[size_t(largestCar(cars) - 1)].settings;
}

TEST(LevelDecks, ReadsRampsAndDecksAndStandsThingsOnThem) {
    const LevelData l = parsed(kRampLevel);
    ASSERT_EQ(l.ramps.size(), 1u);
    ASSERT_EQ(l.decks.size(), 1u);
    EXPECT_EQ(l.ramps[0].size, glm::vec2(4.4f, 12));
    EXPECT_EQ(l.ramps[0].height, 3.0f);
    EXPECT_EQ(l.ramps[0].line, 4);
    EXPECT_EQ(l.decks[0].at, glm::vec2(0, 9));
    EXPECT_EQ(l.decks[0].height, 3.0f);
    EXPECT_NEAR(rampSlopeDegrees(l.ramps[0]), 14.04f, 0.01f);
    // The ground, up the ramp in proportion, the deck's top.
    EXPECT_EQ(surfaceHeight(l, {0, -15}), 0.0f);
    EXPECT_NEAR(surfaceHeight(l, {0, -12}), 0.0f, 1e-4f);
    EXPECT_NEAR(surfaceHeight(l, {1, -3}), 2.25f, 1e-4f);
    EXPECT_EQ(surfaceHeight(l, {7.9f, 17.9f}), 3.0f);
    EXPECT_EQ(surfaceHeight(l, {8.1f, 10}), 0.0f);
}

struct BadDeckLine {
    const char* line;
    const char* error;
    const char* alsoError = nullptr;  ///< a second fault the same line makes
};

class LevelDecksBadLine : public ::testing::TestWithParam<BadDeckLine> {};

TEST_P(LevelDecksBadLine, IsRefusedNamingFileAndLine) {
    std::vector<std::string> expected{GetParam().error};
    if (GetParam().alsoError) expected.push_back(GetParam().alsoError);
    EXPECT_EQ(errorsOf(kRampLevel + GetParam().line + "\n"), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LevelDecksBadLine,
    ::testing::Values(
        BadDeckLine{"ramp 0 -6 0 4", "t.lvl:10: ramp needs X Z YAW WIDTH LENGTH HEIGHT, got 4 values"},
        BadDeckLine{"deck 0 0 10 10 0", "t.lvl:10: deck HEIGHT must be from 0.05 to 20, got 0"},
        BadDeckLine{"deck 15 -20 12 8 2", "t.lvl:10: deck lies partly off the ground",
                    "t.lvl:10: no ramp or lift reaches the deck (2 m up)"},
        BadDeckLine{"deck 14 -15 6 6 2\nramp 14 -8.5 180 4 7 2", "t.lvl:11: ramp rises 2 m over 7 m (15.9 degrees); at most 15 degrees"},
        BadDeckLine{"deck 14 -15 6 6 3\nramp 14 -4 180 4 16 2",
                    "t.lvl:11: ramp rises to 2 m but the deck of line 10 is at 3 m"},
        BadDeckLine{"ramp 12 -10 0 4 12 2", "t.lvl:10: the ramp's high end does not meet the edge of a deck"},
        BadDeckLine{"ramp 6 -4 0 4 12 3", "t.lvl:10: ramp overlaps 'deck' of line 5 (a ramp ends at a deck's edge)"},
        BadDeckLine{"deck 11 9 8 8 3", "t.lvl:10: deck overlaps 'deck' of line 5",
                    "t.lvl:10: no ramp or lift reaches the deck (3 m up)"},
        BadDeckLine{"deck -14 -15 6 6 7", "t.lvl:10: no ramp or lift reaches the deck (7 m up)"},
        BadDeckLine{"parked 7.5 4 0", "t.lvl:10: parked straddles the edge of the deck of line 5"},
        BadDeckLine{"wall -8 4 -8 14", "t.lvl:10: wall straddles the edge of the deck of line 5"},
        BadDeckLine{"cone 1.5 -8", "t.lvl:10: cone stands on the ramp of line 4"},
        BadDeckLine{"lift 5 -3.5 0 3.6 7 2 6", "t.lvl:10: lift rises to 2 m but the deck of line 5 beside it is at 3 m"},
        // A lift on a deck rises from its top: 3 + 2 m, not the 4 m of the deck beside it.
        BadDeckLine{"deck 12 9 8 18 4\nlift 4.5 9 90 3.6 7 2 6", "t.lvl:11: lift rises to 5 m but the deck of line 10 beside it is at 4 m"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(LevelDecks, TheFinishBayAndTheStartMustBeOnOneFloor) {
    std::string bay = kRampLevel;
    bay.replace(bay.find("finish 0 12"), 11, "finish 7 12");
    bay.replace(bay.find("route 0 13.5"), 12, "route 7 13.5");
    EXPECT_EQ(errorsOf(bay), std::vector<std::string>{"t.lvl:6: finish bay straddles the edge of the deck of line 5"});
    std::string start = kRampLevel;
    start.replace(start.find("spawn 0 -20"), 11, "spawn 0 -13");
    EXPECT_EQ(errorsOf(start), std::vector<std::string>{"t.lvl:3: the car at its start stands on the ramp of line 4"});
    // Things wholly on the deck, a wall along its edge inside it, a ramp down each side: fine.
    EXPECT_TRUE(errorsOf(kRampLevel + "wall -7.8 0.2 -7.8 17.8\nparked -5 12 0\n").empty());
    EXPECT_TRUE(errorsOf(kLiftLevel).empty());
}

TEST(LevelDecks, BuilderStandsEverythingOnTheSurfaceUnderIt) {
    LevelRun run(parsed(kRampLevel + "lights -6 -18 0\n"), content::hatchbackSettings());
    ASSERT_NE(run.root, nullptr);
    auto yOf = [&](const char* name) {
        GameObject* o = run.root->findChild(name);
        return o ? o->transform().position().y : -99.0f;
    };
    EXPECT_NEAR(yOf("Cone") - size::kConeHeight * 0.5f, 3.0f, 1e-4f);  // a cone's origin is its middle
    EXPECT_NEAR(yOf("Finish"), 3.0f, 1e-4f);
    EXPECT_NEAR(yOf("TrafficLight"), 0.0f, 1e-4f);
    EXPECT_NEAR(yOf("Deck"), 3.0f, 1e-4f);
    // The route's points carry the surface height; the ramp's slope is drivable, not an obstacle.
    const auto& points = run.root->getComponent<DrivingRoute>()->points;
    EXPECT_NEAR(points.back().position.y, 3.0f, 1e-4f);
    GameObject* ramp = run.root->findChild("Ramp");
    ASSERT_NE(ramp, nullptr);
    EXPECT_FALSE(ramp->compareTag("obstacles"));
    EXPECT_NE(ramp->getComponent<BoxCollider>(), nullptr);
    // The deck's pillars are obstacles; only a deck with a lift beside it has a shaft wall.
    GameObject* deck = run.root->findChild("Deck");
    ASSERT_NE(deck, nullptr);
    ASSERT_NE(deck->findChild("Pillar"), nullptr);
    EXPECT_TRUE(deck->findChild("Pillar")->compareTag("obstacles"));
    EXPECT_EQ(deck->findChild("ShaftWall"), nullptr);
    LevelRun lifted(parsed(kLiftLevel), content::hatchbackSettings());
    GameObject* shaft = lifted.root->findChild("Deck")->findChild("ShaftWall");
    ASSERT_NE(shaft, nullptr);
    EXPECT_NEAR(shaft->transform().position().z, -0.35f, 1e-4f);  // just inside the deck's edge, across the lift
    EXPECT_FALSE(shaft->compareTag("obstacles"));
}

struct DeckDrive {
    const char* name;
    const std::string* level;
    VehicleSettings (*car)();
};

class LevelDecksDrive : public ::testing::TestWithParam<DeckDrive> {};

TEST_P(LevelDecksDrive, AutopilotParksOnTheDeck) {
    LevelRun run(parsed(*GetParam().level), GetParam().car());
    ASSERT_NE(run.car, nullptr);
    run.drive(60.0);
    const glm::vec3 at = run.car->transform().position();
    std::printf("[deck] %s: finish at %.1f s, parked at height %.2f m\n", GetParam().name, run.finishedAt, at.y);
    EXPECT_GE(run.finishedAt, 0.0) << "stuck before waypoint " << run.nextPoint << " at (" << at.x << ", " << at.y << ", "
                                   << at.z << "), highest y " << run.highest.y;
    EXPECT_EQ(run.contacts(), 0) << "touched:" << run.touched();
    // Parked on the deck's top, upright.
    EXPECT_GT(at.y, 2.9f);
    EXPECT_GT((run.car->transform().rotation() * glm::vec3(0, 1, 0)).y, 0.99f);
}

INSTANTIATE_TEST_SUITE_P(Routes, LevelDecksDrive,
                         ::testing::Values(DeckDrive{"RampHatchback", &kRampLevel, content::hatchbackSettings},
                                           DeckDrive{"RampLargeCar", &kRampLevel, largeCarSettings},
                                           DeckDrive{"LiftHatchback", &kLiftLevel, content::hatchbackSettings},
                                           DeckDrive{"LiftLargeCar", &kLiftLevel, largeCarSettings}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenes::testing
