#include "scenes/buspark/play_cars.h"

#include "platform/core/game_object.h"
#include "play/player.h"
#include "scenes/kit/car_model.h"
#include "scenes/kit/effects.h"
#include "scenes/kit/figure.h"

namespace scenes {

using namespace platform;

std::vector<ObjectTemplate> playCars(const std::vector<CarSpec>& catalogue) {
    std::vector<ObjectTemplate> cars;
    for (const CarSpec& c : catalogue) {
        const float side = c.settings.trackWidth / 2 + 1.4f;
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
