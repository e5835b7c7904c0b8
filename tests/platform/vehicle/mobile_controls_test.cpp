// The on-screen controls: pedal buttons and arrows, or the steering wheel, reach the car's
// control through the player's driving input; the wheel turns with a drag, reports 0 untouched
// and springs back; a script driving the car shuts the player out until it lets go.

#include <gtest/gtest.h>

#include "platform/physics/physics_module.h"
#include "platform/ui/ui_module.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/driving_input.h"
#include "platform/vehicle/register_vehicle.h"
#include "platform/vehicle/mobile_controls.h"
#include "support/test_engine.h"

namespace platform::testing {
namespace {

struct Controls : ::testing::Test {
    TestEngine t;
    std::shared_ptr<InputModule> input = std::make_shared<InputModule>();
    std::shared_ptr<UiModule> ui = std::make_shared<UiModule>(*input);
    std::shared_ptr<DrivingInput> driving = std::make_shared<DrivingInput>(*input);
    CarController* car = nullptr;
    MobileControls* controls = nullptr;
    SteeringWheel* wheel = nullptr;

    void SetUp() override {
        registerVehicleClasses();
        t.engine.setService<InputModule>(input);
        t.engine.setService<UiModule>(ui);
        t.engine.setService<DrivingInput>(driving);
        t.engine.addModule(*input);
        t.engine.addModule(*driving);
        t.engine.addModule(*ui);
        input->setScreenSize({1920, 1080});  // one pixel per canvas unit
        DrivingSettings::controllerType = ControllerType::Mobile;
        t.start("s", [&](Engine& e) {
            car = &e.createObject("Car").addComponent<CarController>();
            GameObject& canvas = e.createObject("Canvas");
            canvas.addComponent<Canvas>();
            controls = &canvas.addComponent<MobileControls>();
            auto button = [&](const char* name, glm::vec2 at) {
                GameObject& o = canvas.createChild(name);
                o.addComponent<RectTransform>().place({0, 0}, {100, 100}, at);
                o.addComponent<ImageView>();
                return &o.addComponent<Button>();
            };
            controls->left = button("Left", {0, 900});
            controls->right = button("Right", {200, 900});
            controls->brake = button("Brake", {1600, 900});
            controls->gas = button("Gas", {1800, 900});
            GameObject& w = canvas.createChild("Wheel");
            w.addComponent<RectTransform>().place({0, 0}, {400, 400}, {400, 400});  // centre (600, 600)
            wheel = &w.addComponent<SteeringWheel>();
            controls->wheel = wheel;
        });
    }
    void press(int64_t id, glm::vec2 at) { input->push({RawInput::Kind::PointerDown, id, at, "", 0}); }
    void move(int64_t id, glm::vec2 at) { input->push({RawInput::Kind::PointerMove, id, at, "", 0}); }
    void release(int64_t id, glm::vec2 at) { input->push({RawInput::Kind::PointerUp, id, at, "", 0}); }
};

TEST_F(Controls, PedalsAndArrowsDriveTheCar) {
    DrivingSettings::mobileController = MobileController::TouchScreen;
    press(1, {1850, 950});  // gas
    press(2, {250, 950});   // right arrow
    t.step(2);
    EXPECT_FLOAT_EQ(car->control.throttle, 1.0f);
    EXPECT_GT(car->control.steer, 0.0f);  // an arrow is stepped input: it eases in
    t.simulate(kSteerRampSeconds);
    EXPECT_FLOAT_EQ(car->control.steer, 1.0f);
    release(1, {1850, 950});
    press(3, {1650, 950});  // brake
    t.step(2);
    EXPECT_FLOAT_EQ(car->control.throttle, -1.0f);
    release(2, {250, 950});
    release(3, {1650, 950});
    t.step(2);
    EXPECT_FLOAT_EQ(car->control.throttle, 0.0f);
    t.simulate(kSteerRampSeconds);
    EXPECT_FLOAT_EQ(car->control.steer, 0.0f);
}

TEST_F(Controls, TheWheelTurnsWithADragAndSpringsBack) {
    DrivingSettings::mobileController = MobileController::SteeringWheel;
    t.step(1);
    EXPECT_FLOAT_EQ(wheel->input(), 0.0f);
    press(5, {600, 400});  // the top of the wheel
    t.step(1);
    move(5, {800, 600});  // dragged a quarter turn clockwise, to the right
    t.step(1);
    EXPECT_NEAR(wheel->angle(), 90.0f, 1.0f);
    EXPECT_NEAR(wheel->input(), 90.0f / wheel->maxAngle, 0.01f);
    t.step(2);  // reported in one frame's ticks, mapped at the next frame's start
    EXPECT_GT(car->control.steer, 0.4f);
    release(5, {800, 600});
    t.step(2);
    EXPECT_FLOAT_EQ(wheel->input(), 0.0f);  // let go: no input at once
    t.simulate(0.5);
    EXPECT_FLOAT_EQ(wheel->angle(), 0.0f);  // and back to straight
    EXPECT_FLOAT_EQ(car->control.steer, 0.0f);
}

TEST_F(Controls, KeyboardControllerTypeLeavesTheOnScreenControlAtRest) {
    DrivingSettings::controllerType = ControllerType::Keyboard;
    press(1, {1850, 950});
    t.step(2);
    EXPECT_FLOAT_EQ(car->control.throttle, 0.0f);
    input->push({RawInput::Kind::KeyDown, 0, {}, "up", 0});  // the keys still drive
    t.step(1);
    EXPECT_FLOAT_EQ(car->control.throttle, 1.0f);
}

TEST_F(Controls, SwitchedOffControlsLetGoOfThePedal) {
    DrivingSettings::mobileController = MobileController::TouchScreen;
    press(1, {1850, 950});  // gas, and the finger stays down
    t.step(2);
    ASSERT_FLOAT_EQ(car->control.throttle, 1.0f);
    controls->gameObject().setActive(false);  // a panel took the screen
    t.step(1);
    EXPECT_FLOAT_EQ(car->control.throttle, 0.0f);
}

TEST_F(Controls, AScriptDrivesUntilItHandsTheCarBack) {
    DrivingSettings::mobileController = MobileController::TouchScreen;
    press(1, {1850, 950});  // the player holds the gas
    car->setScriptedControl({-0.5f, 0.25f, true});
    t.step(3);
    EXPECT_FLOAT_EQ(car->control.throttle, -0.5f);
    EXPECT_FLOAT_EQ(car->control.steer, 0.25f);
    EXPECT_TRUE(car->control.handbrake);
    car->releaseToPlayer();
    t.step(1);
    EXPECT_FLOAT_EQ(car->control.throttle, 1.0f);  // the player's gas again
}

TEST(DrivingSettingsState, AFreshAppStartBeginsAgainFromTheKeyboardAndTheTouchButtons) {
    DrivingSettings::controllerType = ControllerType::Mobile;
    DrivingSettings::mobileController = MobileController::SteeringWheel;
    ClassRegistry::global().resetClassState();  // what every app start does first
    EXPECT_EQ(DrivingSettings::controllerType, ControllerType::Keyboard);
    EXPECT_EQ(DrivingSettings::mobileController, MobileController::TouchScreen);
}

// The dashboard shows an automatic's lever, never a gear number: the numbered forward gears all
// read D, and P needs both the handbrake and a car at rest.
TEST(DashboardSelector, ShowsParkReverseNeutralOrDrive) {
    const struct {
        char gear;
        float kmh;
        bool handbrake;
        char shown;
    } cases[] = {{'N', 0.0f, false, 'N'}, {'N', 0.0f, true, 'P'},  {'R', -0.4f, true, 'P'},
                 {'R', -8.0f, false, 'R'}, {'R', -8.0f, true, 'R'}, {'1', 5.0f, false, 'D'},
                 {'4', 20.0f, false, 'D'}, {'D', 20.0f, true, 'D'}, {'2', 12.0f, false, 'D'}};
    for (const auto& c : cases)
        EXPECT_EQ(selectorPosition(c.gear, c.kmh, c.handbrake), c.shown)
            << "gear " << c.gear << " at " << c.kmh << " km/h, handbrake " << c.handbrake;
}

}  // namespace
}  // namespace platform::testing
