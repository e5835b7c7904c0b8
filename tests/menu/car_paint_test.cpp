// The garage's paint controller on the real menu scene: the paint keys a menu start seeds, a
// swatch painting only the paintable car on show (and mending a swatch number outside the bar),
// and the bars with the PAINT button following the car on show.

#include <map>

#include "menu/CarSpecs.h"
#include "menu/paint_support.h"
#include "menu_fixture.h"
#include "scenes/kit/paints.h"

using namespace platform;

namespace {

constexpr glm::vec4 kUnpainted{0.5f, 0.5f, 0.5f, 1};

CarSpecs& specs(MenuApp& app) {
    return *app.t.engine.findPath("CarSpecs")->getComponent<CarSpecs>();
}
MeshRenderer& body(CarSpecs& s, int k) { return *paint_support::bodyOf(s, k); }
/// Puts car `n` of the garage on show, as the arrows do.
void showCar(MenuManager& mm, int n) {
    for (size_t i = 0; i < mm.cars.size(); ++i) mm.cars[i]->setActive(int(i) == n - 1);
    mm.carCounter = n;
}

TEST(CarPaintMenu, AStartSeedsOnlyAbsentPaintKeysClosesTheBarsAndShowsEachCarInItsPaint) {
    MenuApp app;
    app.store->setInt("car3color", 4);
    app.start();
    CarSpecs& s = specs(app);
    const std::map<std::string, int> keys = {{"car1color", 0}, {"car2color", 0}, {"car3color", 4}, {"car4color", 0}};
    for (const auto& [key, v] : keys) EXPECT_EQ(app.store->getInt(key), v) << key;
    EXPECT_FALSE(app.store->hasKey("car5color"));
    EXPECT_FALSE(s.colorBar->activeSelf());
    EXPECT_FALSE(s.backBar->activeSelf());
    EXPECT_EQ(body(s, 1).colour, kit::kPaints[0]);
    EXPECT_EQ(body(s, 3).colour, kit::kPaints[4]);
}

TEST(CarPaintMenu, ASwatchPaintsAndStoresOnlyThePaintableCarOnShow) {
    struct Case {
        const char* name;
        int onShow, colorNumber;
        int painted;  // the car whose key and body change, 0 for none
        int stored;   // what its key then holds
        bool error;
    };
    const Case cases[] = {
        {"car 1, swatch 5", 1, 5, 1, 5, false},
        {"car 4, the last swatch", 4, 7, 4, 7, false},
        {"car 6 on show", 6, 3, 0, 0, false},
        {"car 2, one past the last swatch", 2, 8, 2, 0, true},
        {"car 3, a negative swatch", 3, -1, 3, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuApp app;
        MenuManager& mm = app.start();
        CarSpecs& s = specs(app);
        for (int k = 1; k <= 4; ++k) {
            app.store->setInt("car" + std::to_string(k) + "color", 6);
            body(s, k).colour = kUnpainted;
        }
        showCar(mm, c.onShow);
        s.colorSelect(c.colorNumber);
        for (int k = 1; k <= 4; ++k) {
            SCOPED_TRACE("car " + std::to_string(k));
            const bool painted = k == c.painted;
            EXPECT_EQ(app.store->getInt("car" + std::to_string(k) + "color"), painted ? c.stored : 6);
            EXPECT_EQ(body(s, k).colour, painted ? kit::kPaints[size_t(c.stored)] : kUnpainted);
        }
        EXPECT_EQ(app.linesWith("is not one of the 8 paint swatches"), c.error ? 1 : 0);
    }
}

TEST(CarPaintMenu, TheBarsOpenAndCloseAndThePaintButtonFollowsTheCarOnShow) {
    MenuApp app;
    MenuManager& mm = app.start();
    CarSpecs& s = specs(app);
    auto open = [&] { return std::pair{s.colorBar->activeSelf(), s.backBar->activeSelf()}; };
    s.Color();
    EXPECT_EQ(open(), std::pair(true, true));
    s.Tattoo();
    EXPECT_EQ(open(), std::pair(false, true));
    s.DisableBars();
    EXPECT_EQ(open(), std::pair(false, false));

    mm.activePanel("garagePanel");
    GameObject& paint = *mm.garagePanel->findChild("PaintButton");
    auto ringed = [&](int swatch) { return s.car1Color[size_t(swatch)]->findChild("Ring")->activeSelf(); };
    app.t.step();
    EXPECT_TRUE(paint.activeSelf());
    s.Color();
    app.t.step();
    EXPECT_FALSE(paint.activeSelf()) << "the button hides while its bar is open";
    EXPECT_TRUE(ringed(0));
    // Another car comes on show with the bar open: a car beyond 4 closes it and hides the button.
    showCar(mm, 6);
    app.t.step();
    EXPECT_EQ(open(), std::pair(false, false));
    EXPECT_FALSE(paint.activeSelf());
    EXPECT_FALSE(ringed(0));
    app.store->setInt("car2color", 3);
    showCar(mm, 2);
    app.t.step();
    EXPECT_TRUE(paint.activeSelf());
    EXPECT_TRUE(ringed(3));
    EXPECT_FALSE(ringed(0));
}

}  // namespace
