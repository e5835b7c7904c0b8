// Every shipped level is solvable by the smallest and the largest car of the garage: the car
// copied at the spawn point and driven by the autopilot along the level's reference route reaches
// the finish in time and touches obstacles fewer times than the level's mode allows.

#include <gtest/gtest.h>

#include <cstdio>
#include <tuple>

#include "content/cars/car_catalogue.h"
#include "content/levels/level_files.h"
#include "content/levels/level_loader.h"
#include "platform/anim/animator.h"
#include "scenes/buspark/levels/level_drive.h"

namespace scenes::testing {
namespace {

using namespace platform;

// Seconds of game time. The autopilot drives slowly and carefully; a player is faster.
constexpr double kTimeLimit = 90.0;

/// Car 1 and the garage's largest car, the two every level is proven with.
const std::vector<CarSpec>& provingCars() {
    static const std::vector<CarSpec> cars = [] {
        std::vector<std::string> errors;
        auto all = loadCarCatalogue(carCatalogueFile(levelsDir().parent_path()), errors);
        if (all.empty()) return std::vector<CarSpec>{};
        return std::vector<CarSpec>{all.front(), all[size_t(largestCar(all) - 1)]};
    }();
    return cars;
}

using Case = std::tuple<std::string, size_t>;  // level name, index into provingCars()

class LevelDrive : public ::testing::TestWithParam<Case> {};

TEST_P(LevelDrive, AutopilotReachesTheFinish) {
    const auto& [name, carIndex] = GetParam();
    ASSERT_LT(carIndex, provingCars().size()) << "the car catalogue did not load";
    const CarSpec& car = provingCars()[carIndex];
    std::vector<std::string> errors;
    auto level = loadLevel(levelsDir() / (name + ".lvl"), errors);
    ASSERT_TRUE(level) << errors.front();
    const int contactLimit = level->mode == LevelMode::City ? 4 : 5;

    LevelRun run(*level, car.settings);
    ASSERT_NE(run.car, nullptr);
    ASSERT_NE(run.root, nullptr);
    ASSERT_NE(run.root->getComponent<DrivingRoute>(), nullptr);
    run.drive(kTimeLimit);
    const std::string touched = run.touched();
    std::printf("[level] %s, %s: finish %s at %.1f s, %d obstacle contacts%s\n", name.c_str(), car.name.c_str(),
                run.finishedAt >= 0 ? "reached" : "NOT reached", run.finishedAt, run.contacts(), touched.c_str());
    const glm::vec3 at = run.car->transform().position();
    EXPECT_GE(run.finishedAt, 0.0) << "stuck before waypoint " << run.nextPoint << " at (" << at.x << ", " << at.z << ")";
    EXPECT_LT(run.contacts(), contactLimit) << "touched:" << touched;
    // The route passes every gate, door and lift: each has reacted to the car.
    GameObject* root = run.root;
    for (size_t i = 0; i < root->childCount(); ++i) {
        GameObject& o = *root->child(i);
        if (o.name() == "Gate") {
            EXPECT_EQ(o.getComponent<Animator>()->currentState(), "GATE_Vehicle_Moving");
        } else if (o.name() == "Lift") {
            EXPECT_TRUE(o.getComponent<Animator>()->enabled);
        } else if (o.name() == "Door") {
            EXPECT_GT(o.findChild("Shutter")->transform().localPosition().y, 2.0f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Assets, LevelDrive,
                         ::testing::Combine(::testing::ValuesIn(assetLevelNames()), ::testing::Values(0u, 1u)),
                         [](const auto& info) {
                             return std::get<0>(info.param) + (std::get<1>(info.param) == 0 ? "_smallest" : "_largest");
                         });

}  // namespace
}  // namespace scenes::testing
