// The autopilot drives routes to their end: straight, turning, and with reverse legs.

#include <gtest/gtest.h>

#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/register_vehicle.h"
#include "support/test_track.h"

namespace platform::testing {
namespace {

// `name` becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct RouteCase {
    const char* name;
    std::vector<RoutePoint> route;
};

class AutopilotRoutes : public ::testing::TestWithParam<RouteCase> {};

TEST_P(AutopilotRoutes, EndsAtTheLastPointAndStops) {
    const RouteCase& c = GetParam();
    TestEngine t;
    registerVehicleClasses();
    auto physics = std::make_shared<PhysicsModule>(t.log);
    addPhysics(t, physics);
    CarController* car = nullptr;
    t.start("track", [&](Engine& e) {
        addFloor(e);
        ObjectTemplate tmpl("Car", [](GameObject& root) { root.addComponent<CarController>(); });
        car = e.instantiate(tmpl, {0, 0, 0}, glm::quat(1, 0, 0, 0)).getComponent<CarController>();
    });
    // Lets the car settle on its wheels before the pilot takes over.
    t.simulate(1.0);
    Autopilot pilot(c.route, car->settings);
    // Allows 5400 frames, 90 seconds at 60 a second, so a stuck car fails instead of hanging the
    // test. A finished route is not enough to leave the loop: the car must also have slowed below
    // 0.5 km/h.
    for (int frame = 0; frame < 60 * 90 && !(pilot.finished() && std::abs(car->speedKmh()) < 0.5f); ++frame) {
        const Transform& at = car->transform();
        // The control comes from the pose before the step and is set first, so that step already
        // obeys it.
        car->setScriptedControl(pilot.step(at.position(), at.rotation(), car->speedKmh(), 1.0f / 60.0f));
        t.step(1);
    }
    ASSERT_TRUE(pilot.finished()) << "stuck before waypoint " << pilot.nextPoint();
    glm::vec3 end = c.route.back().position;
    // Compared on the ground plane only, because the route's points have height 0 while the car's
    // position sits above the floor.
    glm::vec3 at = car->transform().position();
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(end.x, end.z)), 0.8f);
    EXPECT_LT(std::abs(car->speedKmh()), 0.5f);
}

// Each route starts from the origin facing +z, and `true` marks a leg driven backwards.
INSTANTIATE_TEST_SUITE_P(
    Routes, AutopilotRoutes,
    ::testing::Values(RouteCase{"straight", {{{0, 0, 12}}}},
                      RouteCase{"right_turn", {{{0, 0, 10}}, {{4, 0, 16}}, {{12, 0, 17}}}},
                      RouteCase{"left_turn", {{{0, 0, 10}}, {{-4, 0, 16}}, {{-12, 0, 17}}}},
                      RouteCase{"forward_then_back", {{{0, 0, 14}}, {{0, 0, 6}, true}}},
                      RouteCase{"reverse_into_a_side_bay", {{{0, 0, 12}}, {{-2, 0, 9}, true}, {{-5, 0, 8}, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::testing
