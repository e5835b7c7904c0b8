/*
 * Lets a script set the network state, send focus and pause changes, and steer the scene's car.
 * `net` and `app` hand over their change and return without running a frame, whereas `drive` and
 * `autopilot` run frames themselves and hold up the script meanwhile. Both find the car, put it
 * under scripted control, advance the engine and then give the car back with releaseToPlayer.
 * Since the scene may change during those frames, they keep the car in a Handle and ask it again
 * before each later use.
 */
#include "device_commands.h"

#include <cmath>

#include "platform/device/device.h"
#include "platform/driver/scenario.h"
#include "platform/physics/physics_module.h"
#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/car_controller.h"

namespace platform {

namespace {

void net(ScenarioRunner::Context& c, const ScenarioRunner::Args& a) {
    if (a.size() != 1) throw ScriptError{"usage: net none|carrier|lan"};
    auto r = parseReachability(a[0].text);
    if (!r) throw ScriptError{"usage: net none|carrier|lan"};
    auto* device = c.host.engine().service<DeviceService>();
    if (!device) throw ScriptError{"this app has no device service"};
    // An unknown word or an absent service has thrown by now, so the override is set from a parsed
    // value.
    device->overrideReachability(*r);
}

/// The app leaves or returns to the foreground, as a phone reports it: focus, then pause on the
/// way out; pause, then focus on the way back. It reaches the game at the next frame.
void app(ScenarioRunner::Context& c, const ScenarioRunner::Args& a) {
    if (a.size() != 1 || (a[0].text != "background" && a[0].text != "foreground"))
        throw ScriptError{"usage: app background|foreground"};
    Engine& engine = c.host.engine();
    const bool away = a[0].text == "background";
    if (away) engine.postAppFocus(false);
    engine.postAppPause(away);
    if (!away) engine.postAppFocus(true);
}

void drive(ScenarioRunner::Context& c, const ScenarioRunner::Args& a) {
    if (a.size() != 3) throw ScriptError{"usage: drive THROTTLE STEER SECONDS"};
    float throttle = float(numberArg(a[0], -1, 1, "THROTTLE")), steer = float(numberArg(a[1], -1, 1, "STEER"));
    // The arguments are converted before the car is looked up, so a bad number is reported as such
    // even in a scene without a car.
    long frames = c.framesFor(numberArg(a[2], 0, 3600, "SECONDS"), "SECONDS");
    CarController* car = c.host.engine().findObjectOfType<CarController>();
    if (!car) return c.fail("a car to drive", "none in the scene");
    Handle<CarController> held = car;
    car->setScriptedControl(CarControl{throttle, steer, false});
    c.runFrames(frames);
    // The raw pointer may be stale after the frames; the handle gives null for a car that is gone,
    // and then there is nothing to release.
    if (CarController* still = held.get()) still->releaseToPlayer();
}

void autopilot(ScenarioRunner::Context& c, const ScenarioRunner::Args& a) {
    if (a.size() > 1) throw ScriptError{"usage: autopilot [TIMEOUT]"};
    double timeout = a.empty() ? 120.0 : numberArg(a[0], 0, 3600, "TIMEOUT");
    Engine& engine = c.host.engine();
    CarController* car = engine.findObjectOfType<CarController>();
    if (!car) return c.fail("a car for the autopilot", "none in the scene");
    DrivingRoute* route = engine.findObjectOfType<DrivingRoute>();
    if (!route || route->points.empty()) return c.fail("a route for the autopilot", "none in the scene");
    auto* physics = engine.service<PhysicsModule>();
    if (!physics) throw ScriptError{"this app has no physics"};
    Autopilot pilot(route->points, car->settings, route->cruiseKmh, route->reverseKmh);
    Handle<CarController> held = car;
    // Drops entries logged before this run; an earlier pass through the finish would otherwise end
    // it at once.
    physics->clearTriggerLog();
    long frames = c.framesFor(timeout, "TIMEOUT");
    for (long i = 0; i < frames; ++i) {
        CarController* now = held.get();
        if (!now) return;  // the scene changed under the car: the run is over
        // Checked before steering, so no new control is set on a car that has already reached the
        // finish, and the player gets it back straight away.
        if (physics->triggerEntered(now->gameObject(), "finish")) {
            now->releaseToPlayer();
            return;
        }
        const Transform& t = now->transform();
        // One control step is computed for one frame, from the car's present pose and speed and
        // the frame length c.dt().
        now->setScriptedControl(pilot.step(t.position(), t.rotation(), now->speedKmh(), float(c.dt())));
        c.runFrames(1);
    }
    // Reached when the frames run out. Control goes back to the player before the failure is
    // reported; a car that vanished in the last frame ends the run without one.
    if (CarController* now = held.get()) {
        now->releaseToPlayer();
        glm::vec3 p = now->transform().position();
        c.fail("the finish within " + (a.empty() ? std::string("120") : a[0].text) + " s",
               "the car at (" + std::to_string(p.x) + ", " + std::to_string(p.z) + ") after waypoint " +
                   std::to_string(pilot.nextPoint()));
    }
}

}  // namespace

void addDeviceCommands(ScenarioRunner& runner) {
    runner.addCommand("net", net);
    runner.addCommand("app", app);
    runner.addCommand("drive", drive);
    runner.addCommand("autopilot", autopilot);
}

}  // namespace platform
