#include "scenes/buspark/play_cars.h"

#include "platform/core/game_object.h"
#include "play/player.h"
#include "scenes/buspark/figure_spot.h"
#include "scenes/kit/car_model.h"
#include "scenes/kit/effects.h"
#include "scenes/kit/figure.h"

namespace scenes {

using namespace platform;

std::vector<ObjectTemplate> playCars(const std::vector<CarSpec>& catalogue) {
    std::vector<ObjectTemplate> cars;
    for (const CarSpec& c : catalogue) {
        cars.push_back(carTemplate(c.name, c.settings, c.look, [](GameObject& root) {
            auto& rules = root.addComponent<player>();
            rules.playerObj = figureTemplate();
            // The figure dances where there is room beside or behind the car; the confetti bursts
            // over the car.
            GameObject& spot = root.createChild("FigureSpot");
            spot.addComponent<FigureSpot>();
            spot.transform().setLocalEulerAngles({0, 180, 0});  // facing back, towards the camera
            rules.playerSpawnPoint = &spot;
            rules.myConfetti = &makeConfetti(root);
        }));
    }
    return cars;
}

}  // namespace scenes
