// A drivable car's lamps follow the driving: tail lights rest dim and brighten while the pedal
// brakes (not for the hold at a standstill with no pedal), reversing lights show in reverse gear.

#include "scenes/kit/car_lights.h"

#include <gtest/gtest.h>

#include "platform/vehicle/car_controller.h"
#include "scenes/kit/car_model.h"
#include "support/test_track.h"

namespace {

using namespace platform;
using namespace scenes;

// Drives one car through a scripted run of pedal inputs and compares the colours of its lamp
// meshes at the end of every leg. SetUp builds the floor and the car and gathers the lamps,
// drive() applies an input and lets time pass, and all() does the comparison. The car is never
// reset between legs, so each one starts from the speed the last one left.
struct LampScene : ::testing::Test {
    platform::testing::TestEngine t;
    std::shared_ptr<PhysicsModule> physics = std::make_shared<PhysicsModule>(t.log);
    GameObject* car = nullptr;
    std::vector<MeshRenderer*> tail, reversing;

    void SetUp() override {
        platform::testing::addPhysics(t, physics);
        t.start("track", [&](Engine& e) {
            platform::testing::addFloor(e);
            car = &e.instantiate(carTemplate("Car", VehicleSettings{}, CarLook{}), {0, 0, 0},
                                 glm::quat(1, 0, 0, 0));
        });
        GameObject* model = car->findChild("Model");
        ASSERT_NE(model, nullptr);
        // Lamps are picked by part name among the direct children of Model, so renaming one or
        // nesting it deeper fails the counts below.
        for (size_t i = 0; i < model->childCount(); ++i) {
            GameObject& part = *model->child(i);
            if (part.name() == "TailLight") tail.push_back(part.getComponent<MeshRenderer>());
            if (part.name() == "ReverseLight") reversing.push_back(part.getComponent<MeshRenderer>());
        }
        ASSERT_EQ(tail.size(), 2u);
        ASSERT_EQ(reversing.size(), 2u);
    }
    void drive(float throttle, double seconds) {
        car->getComponent<CarController>()->setScriptedControl({throttle, 0.0f, false});
        t.simulate(seconds);
    }
    // Whether every lamp of `lamps` shows `colour`.
    static bool all(const std::vector<MeshRenderer*>& lamps, glm::vec4 colour) {
        // The match is exact, with no tolerance, and an empty list would pass; SetUp's size checks
        // rule that out.
        for (const MeshRenderer* r : lamps)
            if (r->colour != colour) return false;
        return true;
    }
};

TEST_F(LampScene, TailLightsBrightenUnderBrakingAndReversingLightsShowInReverse) {
    const CarLights& lights = *car->getComponent<CarLights>();
    drive(0, 1.0);
    // The resting colours are sampled from the standing car, not written down here.
    const glm::vec4 restingTail = tail[0]->colour, restingReverse = reversing[0]->colour;
    EXPECT_NE(restingTail, lights.brakeColour) << "held at a standstill, no pedal";
    EXPECT_NE(restingReverse, lights.reverseColour);

    struct Step {
        const char* what;
        float throttle;
        double seconds;
        bool braking, reversing;
    };
    // Order and durations matter: 0.2 s of negative throttle catches the car still rolling
    // forward, 2.0 s more takes it into reverse, and 0.1 s of gas catches it still rolling back,
    // with both lamp pairs lit.
    const Step drive_[] = {
        {"pulling away", 1.0f, 1.5, false, false},
        {"braking", -1.0f, 0.2, true, false},
        {"stopped, then reversing on the same pedal", -1.0f, 2.0, false, true},
        {"gas while rolling backwards brakes", 1.0f, 0.1, true, true},
        {"driving forward again", 1.0f, 1.5, false, false},
        {"coasting", 0.0f, 0.3, false, false},
    };
    for (const Step& s : drive_) {
        SCOPED_TRACE(s.what);
        drive(s.throttle, s.seconds);
        EXPECT_TRUE(all(tail, s.braking ? lights.brakeColour : restingTail));
        EXPECT_TRUE(all(reversing, s.reversing ? lights.reverseColour : restingReverse));
    }
}

}  // namespace
