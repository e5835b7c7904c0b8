#pragma once
// The car on a scene object: the raycast vehicle under the object's Rigidbody, driven by the one
// CarControl in `control` that its driver writes: the player's input (DrivingInput maps keys,
// gamepad and on-screen controls into it each frame) or a script (the driver's drive and
// autopilot, a replay). The car reads no input device.
// The object's origin is the car's centre of mass; the controller lifts a fresh copy from the
// ground point it was placed at, gives the root its body and box, and poses the wheel objects.
//
// Which on-screen controls a player uses is a setting of the whole run (DrivingSettings).

#include <memory>

#include "platform/core/behaviour.h"
#include "platform/physics/physics_components.h"
#include "platform/vehicle/car_control.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_settings.h"

namespace platform {

enum class ControllerType { Keyboard, Mobile };
enum class MobileController { TouchScreen, SteeringWheel };

/// Remembered for the run: which controls drive the cars. Class-wide state: every app start
/// begins again from the keyboard and the touch buttons.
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
    /// What the car applies at every fixed step (ranges in CarControl; the car clamps it).
    CarControl control;
    /// True while a script (the driver's drive or autopilot, a replay) writes `control`; the
    /// player's input leaves it alone until the script hands the car back.
    bool scripted = false;

    float speedKmh() const { return vehicle_ ? vehicle_->speedKmh() : 0.0f; }
    char gear() const { return vehicle_ ? vehicle_->gear() : 'N'; }
    /// A script drives: `c` from now on, whatever the player does.
    void setScriptedControl(const CarControl& c) {
        control = c;
        scripted = true;
    }
    /// The script lets go: no input until the player's next frame is mapped.
    void releaseToPlayer() {
        control = {};
        scripted = false;
    }
    /// Puts the car at `pose` (its reference point on the ground, world space) at rest, wheels
    /// straight; logs an error and changes nothing for a non-finite pose or a car that cannot drive.
    void resetTo(const VehiclePose& pose);
    /// The control applied at the last fixed step (clamped).
    const CarControl& lastControl() const { return applied_; }
    const Vehicle* vehicle() const { return vehicle_.get(); }

    /// The first car controller on an active object of `engine`'s scenes, or nullptr.
    static CarController* find(Engine& engine);

protected:
    void onCreate() override;
    void onEnable() override;
    void onFixedTick() override;
    void onLateTick() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void attach();
    void detach();

    std::unique_ptr<Vehicle> vehicle_;
    Rigidbody* body_ = nullptr;
    CarControl applied_;
};

}  // namespace platform
