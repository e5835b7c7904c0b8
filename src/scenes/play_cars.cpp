/*
 * Builds one object template per playable car. A private table pairs each name with driving
 * settings and a look; playCars walks it in order and hands each row to carTemplate, with a
 * callback that adds the level rules, the figure's spot and the confetti to the car's root.
 */
#include "scenes/play_cars.h"

#include "platform/core/game_object.h"
#include "platform/vehicle/vehicle_presets.h"
#include "play/player.h"
#include "scenes/content/car_model.h"
#include "scenes/content/effects.h"
#include "scenes/content/figure.h"

namespace scenes {

using namespace platform;

namespace {

struct CarEntry {
    const char* name;
    VehicleSettings settings;
    CarLook look;
};

VehicleSettings parking(VehicleSettings s) {
    s.coastDeceleration = 2.5f;  // parking-game cars stop soon after the pedal is let go
    return s;
}

// Saloon and pickup start as copies of the hatchback, so a value not overridden here follows any
// change to that preset. The saloon replaces only the z half extent and keeps the hatchback's
// other two.
std::vector<CarEntry> entries() {
    VehicleSettings saloon = hatchbackSettings();
    saloon.massKg = 1350;
    saloon.chassisHalfExtents.z = 2.25f;
    saloon.wheelbase = 2.75f;
    saloon.topSpeedKmh = 65;
    VehicleSettings pickup = hatchbackSettings();
    pickup.massKg = 1800;
    pickup.chassisHalfExtents = {0.92f, 0.6f, 2.5f};
    pickup.wheelbase = 3.1f;
    pickup.trackWidth = 1.62f;
    pickup.wheelRadius = 0.38f;
    pickup.centreOfMassHeight = 0.7f;
    pickup.steeringLockDeg = 33;
    pickup.topSpeedKmh = 55;
    return {
        {"Hatchback", parking(hatchbackSettings()), {{0.88f, 0.2f, 0.18f, 1}, CabinShape::Hatch, 0.55f, 0.55f}},
        {"Taxi", parking(saloon), {{1.0f, 0.78f, 0.1f, 1}, CabinShape::Saloon, 0.5f, 0.5f}},
        {"Pickup", parking(pickup), {{0.2f, 0.5f, 0.85f, 1}, CabinShape::Pickup, 0.62f, 0.6f}},
    };
}

}  // namespace

std::vector<ObjectTemplate> playCars() {
    std::vector<ObjectTemplate> cars;
    for (const CarEntry& c : entries()) {
        // Half the track width plus 1.4: the pickup's 1.62 gives 0.81 + 1.4 = 2.21, which puts its
        // figure at x = -2.21.
        const float side = c.settings.trackWidth / 2 + 1.4f;
        // `side` is captured by value because `c` refers into a table that is gone once playCars
        // returns, while the templates live on.
        cars.push_back(carTemplate(c.name, c.settings, c.look, [side](GameObject& root) {
            auto& rules = root.addComponent<player>();
            rules.playerObj = figureTemplate();
            // The figure dances beside the driver's door; the confetti bursts over the car.
            GameObject& spot = root.createChild("FigureSpot");
            spot.transform().setLocalPosition({-side, -0.5f, 0.5f});
            spot.transform().setLocalEulerAngles({0, 180, 0});  // facing back, towards the camera
            rules.playerSpawnPoint = &spot;
            rules.myConfetti = &makeConfetti(root);
        }));
    }
    return cars;
}

}  // namespace scenes
