// How the cars and the dancer look and stand: windows on every cabin, parked rows mixing the
// garage's ordinary models within their footprint, and the dancer finding room beside or behind
// the parked car.

#include <gtest/gtest.h>

#include <set>

#include "content/cars/car_catalogue.h"
#include "content/levels/level_footprints.h"
#include "platform/physics/physics_components.h"
#include "platform/physics/physics_module.h"
#include "platform/render/scene_render.h"
#include "scenes/buspark/figure_spot.h"
#include "scenes/buspark/levels/level_parked.h"
#include "scenes/game_scenes.h"
#include "scenes/kit/car_model.h"
#include "support/test_track.h"

namespace {

using namespace platform;
using namespace scenes;

std::vector<CarSpec> garage() {
    std::vector<std::string> errors;
    auto cars = loadCarCatalogue(carCatalogueFile(CARPARK_ASSETS_DIR), errors);
    EXPECT_TRUE(errors.empty());
    return cars;
}

MeshBounds boundsOf(GameObject& model, const char* name) {
    for (size_t i = 0; i < model.childCount(); ++i)
        if (model.child(i)->name() == name) return model.child(i)->getComponent<MeshRenderer>()->mesh->bounds();
    ADD_FAILURE() << "no " << name;
    return {};
}

TEST(CarLooks, EveryCabinIsGlazedOnItsOwnFacesAboveTheWaist) {
    const auto cars = garage();
    platform::testing::TestEngine t;
    t.start("cars", [&](Engine& e) {
        for (const CarSpec& c : cars) {
            SCOPED_TRACE(c.name);
            GameObject& root = e.createObject(c.name);
            buildCarModel(root, c.settings, c.look);
            GameObject& model = *root.child(0);
            const MeshBounds shell = boundsOf(model, "Body"), glass = boundsOf(model, "Glass");
            EXPECT_GT(glass.max.y - glass.min.y, c.look.cabinHeight * 0.3f) << "no windows";
            // Panes sit on the cabin, a centimetre proud at most, and never on the lower body.
            EXPECT_LE(glass.max.x, shell.max.x * 0.93f + 0.02f);
            EXPECT_LE(glass.max.y, shell.max.y + 0.02f);
            EXPECT_GT(glass.min.y, shell.max.y - c.look.cabinHeight - 0.03f);
        }
    });
}

TEST(CarLooks, ParkedRowsMixOrdinaryModelsWithinTheFootprint) {
    const auto cars = garage();
    std::set<std::string> names;
    for (const CarSpec* c : parkedCarModels(cars)) names.insert(c->name);
    for (const char* special : {"Taxi", "Patrol", "Ambulance", "Limousine", "Minibus"}) EXPECT_FALSE(names.count(special)) << special;
    EXPECT_GE(names.size(), 6u);

    LevelData level;
    for (int i = 0; i < 8; ++i) level.parked.push_back({{{float(i) * 2.8f, 0}, 90}, {0.5f, 0.5f, 0.5f, 1}, i + 1});
    platform::testing::TestEngine t;
    t.start("row", [&](Engine& e) {
        GameObject& root = e.createObject("Level");
        buildParkedCars(level, root, cars);
        std::set<const MeshData*> shells;
        ASSERT_EQ(root.childCount(), level.parked.size());
        for (size_t i = 0; i < root.childCount(); ++i) {
            GameObject& shape = *root.child(i)->child(0);
            GameObject& model = *shape.child(0)->child(0);
            const MeshBounds b = boundsOf(model, "Body");
            const float scale = shape.transform().localScale().x;
            EXPECT_LE((b.max.x - b.min.x) * scale, size::kParkedCar.x + 0.01f);
            EXPECT_LE((b.max.z - b.min.z) * scale, size::kParkedCar.y + 0.01f);
            EXPECT_EQ(model.child(0)->getComponent<MeshRenderer>()->colour, level.parked[i].colour);
            shells.insert(model.child(0)->getComponent<MeshRenderer>()->mesh.get());
        }
        EXPECT_GE(shells.size(), 3u) << "a row of eight should mix at least three models";
    });
}

// A parked car with boxes standing where the dancer would go: it takes the first side that is
// clear, else the space behind the car.
TEST(CarLooks, TheDancerStandsClearOfWhatIsBesideTheCar) {
    const auto cars = garage();
    const struct {
        const char* name;
        std::vector<float> blockedSides;  // x of the boxes beside the car
        float expectX, expectZSign;
    } cases[] = {{"both sides clear", {}, -1, 1}, {"driver's side blocked", {-2.6f}, 1, 1},
                 {"both sides blocked", {-2.6f, 2.6f}, 0, -1}};
    registerClasses();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::testing::TestEngine t;
        auto physics = std::make_shared<PhysicsModule>(t.log);
        platform::testing::addPhysics(t, physics);
        GameObject* spot = nullptr;
        t.start("bay", [&](Engine& e) {
            GameObject& car = e.instantiate(carTemplate("Hatchback", cars[0].settings, cars[0].look), {0, 0.6f, 0},
                                            glm::quat(1, 0, 0, 0));
            platform::testing::addFloor(e, 30);
            spot = &car.createChild("FigureSpot");
            spot->addComponent<FigureSpot>();
            for (float x : c.blockedSides) {
                GameObject& box = e.createObject("Neighbour");
                box.transform().setPosition({x, 0.7f, 0});
                box.addComponent<BoxCollider>().size = {1.9f, 1.4f, 4.3f};
            }
        });
        t.step(12);  // the spot looks again every tenth frame, once the bodies are in the world
        const glm::vec3 at = spot->transform().localPosition();
        if (c.expectX == 0)
            EXPECT_NEAR(at.x, 0, 1e-3f);
        else
            EXPECT_GT(at.x * c.expectX, 1.5f);
        EXPECT_GT(at.z * c.expectZSign, 0);
    }
}

}  // namespace
