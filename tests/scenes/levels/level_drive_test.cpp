// Every shipped level is solvable: a hatchback copied at the spawn point and driven by the
// autopilot along the level's reference route reaches the finish within a minute and touches
// obstacles fewer times than the contact limit allows.

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/anim/animation_module.h"
#include "platform/anim/animator.h"
#include "platform/physics/physics_module.h"
#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_presets.h"
#include "play/props.h"
#include "scenes/content/car_model.h"
#include "scenes/levels/level_builder.h"
#include "scenes/levels/level_files.h"
#include "scenes/levels/level_loader.h"
#include "support/test_engine.h"

namespace scenes::testing {
namespace {

using namespace platform;

// Plays a level from spawn to finish with no player, in an engine of its own for each level name.
// The test loads the level file, registers the physics and animation modules, builds the level and
// then the car, and lets the autopilot steer frame by frame until the car enters the finish
// trigger or time runs out. The contact counter rides on the car and is read after the run,
// together with the state of the level's moving parts.
constexpr double kTimeLimit = 60.0;  // seconds of game time
// The comparison is strict: three contacts pass and a fourth fails.
constexpr int kContactLimit = 4;     // the stricter of the two modes

/// Counts the car's contacts with obstacles (every one, without the game's grace period).
class ObstacleContacts : public Behaviour {
public:
    int count = 0;
    std::vector<std::string> names;

protected:
    void onContactEnter(GameObject& other) override {
        // Contacts with anything not tagged as an obstacle are left out of the count.
        if (!other.compareTag("obstacles")) return;
        ++count;
        names.push_back(other.name());
    }
};

class LevelDrive : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelDrive, AutopilotReachesTheFinish) {
    std::vector<std::string> errors;
    auto level = loadLevel(levelsDir() / (GetParam() + ".lvl"), errors);
    ASSERT_TRUE(level) << errors.front();

    platform::testing::TestEngine t;
    auto physics = std::make_shared<PhysicsModule>(t.log);
    t.engine.setService<PhysicsModule>(physics);
    t.engine.addModule(*physics);
    auto animation = std::make_shared<AnimationModule>();
    t.engine.setService<AnimationModule>(animation);
    t.engine.addModule(*animation);
    registerPlayProps();

    GameObject* car = nullptr;
    t.start("level", [&](Engine& e) {
        GameObject& root = e.createObject("Level");
        // The root stays inactive while the level is put together, so its parts first become
        // active when the level is complete.
        root.setActive(false);
        GameObject& spawn = e.createObject("Spawn");
        buildLevel(e, *level, root, spawn);
        root.setActive(true);
        ObjectTemplate tmpl = carTemplate("Car", hatchbackSettings(), CarLook{},
                                          [](GameObject& r) { r.addComponent<ObstacleContacts>(); });
        // The spawn's pose is read only after buildLevel has been handed the object.
        car = &e.instantiate(tmpl, spawn.transform().position(), spawn.transform().rotation());
    });
    ASSERT_NE(car, nullptr);
    GameObject* root = t.engine.findPath("Level");
    ASSERT_NE(root, nullptr);
    const DrivingRoute* route = root->getComponent<DrivingRoute>();
    ASSERT_NE(route, nullptr);
    auto* controller = car->getComponent<CarController>();
    // One pilot serves the whole run because it keeps its progress along the route, reported by
    // nextPoint() on failure.
    Autopilot pilot(route->points, controller->settings, route->cruiseKmh, route->reverseKmh);

    const double dt = 1.0 / 60.0;
    double finishedAt = -1;
    for (int frame = 0; frame < int(kTimeLimit / dt); ++frame) {
        // The control is worked out afresh from the car's current pose and speed before each step.
        controller->overrideControl =
            pilot.step(car->transform().position(), car->transform().rotation(), controller->speedKmh(), float(dt));
        t.step(1, dt);
        if (physics->triggerEntered(*car, "finish")) {
            // Frames count from zero, so entering the trigger in frame 599 gives 600 / 60 = 10 s.
            // If it is never entered, the value stays at -1 and fails the check below.
            finishedAt = double(frame + 1) * dt;
            break;
        }
    }
    const auto* contacts = car->getComponent<ObstacleContacts>();
    std::string touched;
    for (const auto& n : contacts->names) touched += " " + n;
    std::printf("[level] %s: finish %s at %.1f s, %d obstacle contacts%s\n", GetParam().c_str(),
                finishedAt >= 0 ? "reached" : "NOT reached", finishedAt, contacts->count, touched.c_str());
    const glm::vec3 at = car->transform().position();
    EXPECT_GE(finishedAt, 0.0) << "stuck before waypoint " << pilot.nextPoint() << " at (" << at.x << ", " << at.z << ")";
    EXPECT_LT(contacts->count, kContactLimit) << "touched:" << touched;
    // The route passes every gate, door and lift: each has reacted to the car.
    for (size_t i = 0; i < root->childCount(); ++i) {
        // Only direct children of the level root are looked at, by name, and a level without such
        // parts checks nothing here.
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

// Level names double as test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Assets, LevelDrive, ::testing::ValuesIn(assetLevelNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace scenes::testing
