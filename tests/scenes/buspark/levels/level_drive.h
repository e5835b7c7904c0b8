#pragma once
// Drives a built level with the autopilot, for the tests that prove levels solvable: a car made
// from `settings` is put at the spawn point and follows the level's reference route until it
// touches the finish or the time runs out.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/anim/animation_module.h"
#include "platform/core/behaviour.h"
#include "platform/physics/physics_module.h"
#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/car_controller.h"
#include "scenes/buspark/levels/level_builder.h"
#include "scenes/game_scenes.h"
#include "scenes/kit/car_model.h"
#include "support/test_track.h"

namespace scenes::testing {

/// Counts the car's contacts with obstacles (every one, without the game's grace period).
class ObstacleContacts : public platform::Behaviour {
public:
    int count = 0;
    std::vector<std::string> names;

protected:
    void onContactEnter(platform::GameObject& other) override {
        if (!other.compareTag("obstacles")) return;
        ++count;
        names.push_back(other.name());
    }
};

/// A level being driven: the engine with physics and animation, the level under "Level".
struct LevelRun {
    platform::testing::TestEngine t;
    std::shared_ptr<platform::PhysicsModule> physics = std::make_shared<platform::PhysicsModule>(t.log);
    platform::GameObject* car = nullptr;
    platform::GameObject* root = nullptr;
    double finishedAt = -1;  ///< game seconds at which the car touched the finish; -1 = never
    size_t nextPoint = 0;    ///< the autopilot's next waypoint when the run ended
    glm::vec3 highest{0.0f};  ///< the car's position when it was highest

    LevelRun(const LevelData& level, const platform::VehicleSettings& settings) {
        using namespace platform;
        platform::testing::addPhysics(t, physics);
        auto animation = std::make_shared<AnimationModule>();
        t.engine.setService<AnimationModule>(animation);
        t.engine.addModule(*animation);
        scenes::registerClasses();
        platform::ClassRegistry::global().define<ObstacleContacts>("ObstacleContacts");
        t.start("level", [&](Engine& e) {
            GameObject& r = e.createObject("Level");
            r.setActive(false);
            GameObject& spawn = e.createObject("Spawn");
            buildLevel(e, level, r, spawn);
            r.setActive(true);
            ObjectTemplate tmpl =
                carTemplate("Car", settings, CarLook{}, [](GameObject& c) { c.addComponent<ObstacleContacts>(); });
            car = &e.instantiate(tmpl, spawn.transform().position(), spawn.transform().rotation());
        });
        root = t.engine.findPath("Level");
    }

    /// Drives the route for at most `seconds` of game time, stopping at the finish.
    void drive(double seconds) {
        using namespace platform;
        const DrivingRoute* route = root->getComponent<DrivingRoute>();
        auto* controller = car->getComponent<CarController>();
        Autopilot pilot(route->points, controller->settings, route->cruiseKmh, route->reverseKmh);
        const double dt = 1.0 / 60.0;
        highest = car->transform().position();
        for (int frame = 0; frame < int(seconds / dt); ++frame) {
            const Transform& at = car->transform();
            controller->setScriptedControl(pilot.step(at.position(), at.rotation(), controller->speedKmh(), float(dt)));
            t.step(1, dt);
            if (car->transform().position().y > highest.y) highest = car->transform().position();
            if (physics->triggerEntered(*car, "finish")) {
                finishedAt = double(frame + 1) * dt;
                break;
            }
        }
        nextPoint = pilot.nextPoint();
    }

    int contacts() const { return car->getComponent<ObstacleContacts>()->count; }
    std::string touched() const {
        std::string s;
        for (const auto& n : car->getComponent<ObstacleContacts>()->names) s += " " + n;
        return s;
    }
};

}  // namespace scenes::testing
