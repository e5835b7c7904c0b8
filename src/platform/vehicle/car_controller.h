#pragma once
// The car on a scene object: the raycast vehicle under the object's Rigidbody, driven by one
// CarControl a frame from the keyboard, a gamepad, the on-screen controls or a driver override.
// The object's origin is the car's centre of mass; the controller lifts a fresh copy from the
// ground point it was placed at, gives the root its body and box, and poses the wheel objects.
//
// Which on-screen controls a player uses is a setting of the whole run (DrivingSettings).

#include <memory>
#include <optional>

#include "platform/core/behaviour.h"
#include "platform/physics/physics_components.h"
#include "platform/vehicle/car_control.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_settings.h"

namespace platform {

enum class ControllerType { Keyboard, Mobile };
enum class MobileController { TouchScreen, SteeringWheel };

/// Remembered for the run: which controls drive the cars.
struct DrivingSettings {
    static ControllerType controllerType;
    static MobileController mobileController;
};

class CarController : public Behaviour {
public:
    VehicleSettings settings;
    /// Wheel objects (front left, front right, rear left, rear right); posed every frame.
    Handle<GameObject> wheels[4];
    /// The on-screen dashboard (speed and gear), which the game switches off at a level's end.
    Handle<GameObject> dashboard;
    /// Written by the on-screen controls each frame they are used.
    CarControl onScreen;
    /// When set, drives the car instead of every player input (driver, autopilot).
    std::optional<CarControl> overrideControl;

    float speedKmh() const { return vehicle_ ? vehicle_->speedKmh() : 0.0f; }
    char gear() const { return vehicle_ ? vehicle_->gear() : 'N'; }
    /// The control applied at the last fixed step.
    const CarControl& lastControl() const { return applied_; }
    const Vehicle* vehicle() const { return vehicle_.get(); }

    /// The first car controller in the scene, or nullptr.
    static CarController* find();

protected:
    void onCreate() override;
    void onFixedTick() override;
    void onLateTick() override;
    void onDisable() override;
    void onDestroy() override;

private:
    CarControl gather() const;
    void attach();
    void detach();

    std::unique_ptr<Vehicle> vehicle_;
    Rigidbody* body_ = nullptr;
    CarControl applied_;
};

}  // namespace platform
