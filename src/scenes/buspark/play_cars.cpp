#include "scenes/buspark/play_cars.h"

#include "menu/CarSpecsGamePlay.h"
#include "menu/paint_support.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_elements.h"
#include "play/player.h"
#include "scenes/buspark/figure_spot.h"
#include "scenes/kit/car_model.h"
#include "scenes/kit/effects.h"
#include "scenes/kit/figure.h"
#include "scenes/kit/paints.h"

namespace scenes {

using namespace platform;

std::vector<Handle<GameObject>> buildPaintSwatches(Engine& e) {
    GameObject& holder = e.createObject("PaintSwatches");
    std::vector<Handle<GameObject>> swatches;
    for (size_t n = 0; n < kit::kPaints.size(); ++n) {
        GameObject& swatch = holder.createChild("Swatch" + std::to_string(n));
        swatch.addComponent<ImageView>().colour = kit::kPaints[n];
        swatches.push_back(&swatch);
    }
    return swatches;
}

std::vector<ObjectTemplate> playCars(const std::vector<CarSpec>& catalogue,
                                     const std::vector<Handle<GameObject>>& swatches) {
    std::vector<ObjectTemplate> cars;
    for (size_t i = 0; i < catalogue.size(); ++i) {
        const CarSpec& c = catalogue[i];
        cars.push_back(carTemplate(c.name, c.settings, c.look, [i, swatches](GameObject& root) {
            auto& rules = root.addComponent<player>();
            rules.playerObj = figureTemplate();
            // The figure dances where there is room beside or behind the car; the confetti bursts
            // over the car.
            GameObject& spot = root.createChild("FigureSpot");
            spot.addComponent<FigureSpot>();
            spot.transform().setLocalEulerAngles({0, 180, 0});  // facing back, towards the camera
            rules.playerSpawnPoint = &spot;
            rules.myConfetti = &makeConfetti(root);
            // The paintable cars: the copy placed for the run is car i + 1 of the paint controller.
            if (i >= std::tuple_size_v<decltype(CarSpecsGamePlay::cars)>) return;
            auto& paint = root.addComponent<CarSpecsGamePlay>();
            paint.car1Color = swatches;
            paint.cars[i] = &root;
            paint_support::bodyOf(paint, int(i) + 1) = root.getComponent<CarPaint>()->body;
        }));
    }
    return cars;
}

}  // namespace scenes
