// The play scene's paint: the placed copy of cars 1 to 4 takes the swatch its paint key holds
// from the play scene's own swatch list, once, when it starts; a stored number outside the list is
// an error line and swatch 0; cars beyond 4 keep their factory paint.

#include <gtest/gtest.h>

#include <map>

#include "content/cars/car_catalogue.h"
#include "platform/physics/physics_module.h"
#include "platform/render/scene_render.h"
#include "platform/store/key_value_store.h"
#include "scenes/buspark/play_cars.h"
#include "scenes/game_scenes.h"
#include "scenes/kit/car_model.h"
#include "scenes/kit/paints.h"
#include "support/test_track.h"

namespace {

using namespace platform;
using namespace scenes;

struct Placed {
    glm::vec4 paint;  // the car's body colour after its first frame
    glm::vec4 later;  // and after its key changed under it
    int errors;       // error lines about the paint
};

/// Places car `carNo` as the play scene does (its swatch list, then a copy of the template) on a
/// store holding `keys`, runs a frame, then changes the car's key and runs another.
Placed place(int carNo, const std::map<std::string, int>& keys) {
    std::vector<std::string> errors;
    const auto catalogue = loadCarCatalogue(carCatalogueFile(CARPARK_ASSETS_DIR), errors);
    EXPECT_TRUE(errors.empty());
    registerClasses();
    platform::testing::TestEngine t;
    auto store = std::shared_ptr<KeyValueStore>(KeyValueStore::inMemory());
    for (const auto& [key, v] : keys) store->setInt(key, v);
    t.engine.setService<KeyValueStore>(store);
    auto physics = std::make_shared<PhysicsModule>(t.log);
    platform::testing::addPhysics(t, physics);
    GameObject* car = nullptr;
    t.start("buspark", [&](Engine& e) {
        const auto templates = playCars(catalogue, buildPaintSwatches(e));
        car = &e.instantiate(templates[size_t(carNo - 1)], {0, 1, 0}, glm::quat(1, 0, 0, 0));
    });
    t.step();
    MeshRenderer& body = *car->getComponent<CarPaint>()->body;
    Placed p{body.colour, {}, 0};
    store->setInt("car" + std::to_string(carNo) + "color", 2);
    t.step();
    p.later = body.colour;
    for (const auto& l : t.log.lines())
        if (l.text.find("CarSpecsGamePlay") != std::string::npos) p.errors += l.repeats;
    return p;
}

TEST(PlayPaint, ThePlacedCarTakesItsStoredSwatchOnceAndMendsANumberOutsideTheList) {
    struct Case {
        const char* name;
        int carNo;
        std::map<std::string, int> keys;
        int swatch;  // the paint it shows
        int errors;
    };
    const Case cases[] = {
        {"car 1, first start", 1, {}, 0, 0},
        {"car 2, first start", 2, {}, 0, 0},
        {"car 3, first start", 3, {}, 0, 0},
        {"car 4, first start", 4, {}, 0, 0},
        {"car 2 painted in the garage", 2, {{"car1color", 4}, {"car2color", 6}}, 6, 0},
        {"car 4, the last swatch", 4, {{"car4color", 7}}, 7, 0},
        {"car 3, one past the list", 3, {{"car3color", 8}}, 0, 1},
        {"car 1, negative", 1, {{"car1color", -5}}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Placed p = place(c.carNo, c.keys);
        EXPECT_EQ(p.paint, kit::kPaints[size_t(c.swatch)]);
        EXPECT_EQ(p.later, p.paint) << "the paint is applied once";
        EXPECT_EQ(p.errors, c.errors);
    }
}

TEST(PlayPaint, CarsBeyondFourKeepTheirFactoryPaint) {
    std::vector<std::string> errors;
    const auto catalogue = loadCarCatalogue(carCatalogueFile(CARPARK_ASSETS_DIR), errors);
    for (int carNo : {5, 14}) {
        SCOPED_TRACE(carNo);
        const Placed p = place(carNo, {{"car1color", 3}});
        EXPECT_EQ(p.paint, catalogue[size_t(carNo - 1)].look.paint);
        EXPECT_EQ(p.errors, 0);
    }
}

}  // namespace
