// The car controller on a scene object: placed at a ground point it settles and stays put,
// drives where the control says, turns to its right for a positive steer, freezes when made
// kinematic and drives again when dynamic.

#include <gtest/gtest.h>

#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/register_vehicle.h"
#include "support/test_track.h"

namespace platform::testing {
namespace {

struct CarScene : ::testing::Test {
    TestEngine t;
    std::shared_ptr<PhysicsModule> physics = std::make_shared<PhysicsModule>(t.log);
    CarController* car = nullptr;
    void SetUp() override {
        registerVehicleClasses();
        addPhysics(t, physics);
        t.start("track", [&](Engine& e) {
            addFloor(e);
            ObjectTemplate tmpl("Car", [](GameObject& root) {
                root.setTag("Player");
                root.addComponent<CarController>();
            });
            car = e.instantiate(tmpl, {0, 0, 0}, glm::quat(1, 0, 0, 0)).getComponent<CarController>();
        });
    }
    glm::vec3 at() const { return car->transform().position(); }
    void drive(float throttle, float steer, double seconds) {
        car->setScriptedControl(CarControl{throttle, steer, false});
        t.simulate(seconds);
    }
};

TEST_F(CarScene, SettlesOnTheGroundAndHoldsStill) {
    drive(0, 0, 2.0);
    glm::vec3 settled = at();
    EXPECT_NEAR(settled.y, car->settings.centreOfMassHeight, 0.08f);
    drive(0, 0, 10.0);
    EXPECT_LT(glm::distance(at(), settled), 0.01f);
}

TEST_F(CarScene, GasDrivesForwardAndSteeringRightTurnsRight) {
    drive(0, 0, 1.0);
    drive(1, 0, 2.0);
    EXPECT_GT(at().z, 2.0f);
    EXPECT_NEAR(at().x, 0.0f, 0.2f);
    EXPECT_GT(car->speedKmh(), 5.0f);
    float x = at().x;
    drive(0.5f, 1, 1.5);
    EXPECT_GT(at().x, x + 0.5f);  // +x is the car's right when it faces +z
}

TEST_F(CarScene, KinematicFreezesTheCarAndDynamicDrivesItAgain) {
    drive(1, 0, 1.5);
    auto* rb = car->gameObject().getComponent<Rigidbody>();
    rb->setKinematic(true);
    t.step(1);
    glm::vec3 frozen = at();
    drive(1, 0, 1.0);
    EXPECT_LT(glm::distance(at(), frozen), 0.02f);
    rb->setKinematic(false);
    drive(1, 0, 1.5);
    EXPECT_GT(glm::distance(at(), frozen), 1.0f);
}

}  // namespace
}  // namespace platform::testing
