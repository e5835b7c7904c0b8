// The play scene's car templates: one per catalogue car, each a drivable car with the level rules,
// tagged "Player", sized as the catalogue says, with one renderer that carries its paint.

#include <gtest/gtest.h>

#include "content/cars/car_catalogue.h"
#include "platform/physics/physics_module.h"
#include "platform/render/scene_render.h"
#include "platform/vehicle/car_controller.h"
#include "play/player.h"
#include "scenes/buspark/play_cars.h"
#include "scenes/game_scenes.h"
#include "scenes/kit/car_model.h"
#include "support/test_track.h"

namespace {

using namespace platform;
using namespace scenes;

TEST(PlayCars, EveryCatalogueCarIsADrivablePaintablePlayer) {
    std::vector<std::string> errors;
    const auto catalogue = loadCarCatalogue(carCatalogueFile(CARPARK_ASSETS_DIR), errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    const auto templates = playCars(catalogue, {});
    ASSERT_EQ(templates.size(), catalogue.size());

    registerClasses();
    platform::testing::TestEngine t;
    auto physics = std::make_shared<PhysicsModule>(t.log);
    platform::testing::addPhysics(t, physics);
    std::vector<GameObject*> built;
    t.start("garage", [&](Engine& e) {
        for (size_t i = 0; i < templates.size(); ++i)
            built.push_back(&e.instantiate(templates[i], {float(i) * 5, 1, 0}, glm::quat(1, 0, 0, 0)));
    });
    ASSERT_EQ(built.size(), catalogue.size());
    for (size_t i = 0; i < built.size(); ++i) {
        GameObject& car = *built[i];
        SCOPED_TRACE(catalogue[i].name);
        EXPECT_TRUE(car.compareTag("Player"));
        EXPECT_NE(car.getComponent<player>(), nullptr);
        auto* controller = car.getComponent<CarController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->settings.wheelbase, catalogue[i].settings.wheelbase);
        // The paint is one renderer whose mesh covers body and cabin: repainting it repaints the car.
        auto* paint = car.getComponent<CarPaint>();
        ASSERT_NE(paint, nullptr);
        MeshRenderer* body = paint->body.get();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->colour, catalogue[i].look.paint);
        const auto bounds = body->mesh->bounds();
        EXPECT_NEAR(bounds.max.y - bounds.min.y, catalogue[i].look.bodyHeight + catalogue[i].look.cabinHeight, 0.05f);
    }
}

}  // namespace
