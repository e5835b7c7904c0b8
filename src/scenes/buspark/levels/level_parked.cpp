/*
 * Places a static car at each parked pose, on whatever surface lies under it. The garage is first
 * filtered to suitable models, then a hash of the position picks one, so no random state is needed
 * and a rebuild looks the same. Collision uses one fixed box for every car, while the visible
 * shape is scaled down to fit that box's footprint.
 */
#include "scenes/buspark/levels/level_parked.h"

#include <algorithm>
#include <cmath>

#include "content/levels/level_footprints.h"
#include "content/levels/level_surface.h"
#include "content/vehicles/vehicle_presets.h"
#include "scenes/buspark/levels/level_look.h"
#include "scenes/buspark/levels/level_solids.h"
#include "scenes/kit/car_model.h"
#include "scenes/kit/mesh_child.h"

namespace scenes {

using namespace platform;

namespace {

constexpr float kLongestParked = 5.0f;  // metres; longer cars would shrink out of proportion
constexpr float kObstacleHeight = 1.45f;

/// The same model for the same spot on every build; neighbours 3 m apart rarely share one.
size_t modelAt(glm::vec2 at, size_t models) {
    // Rounds to half-metre cells, so 3.0 becomes 6 and -1.5 becomes -3. Going through int to
    // unsigned makes negative cells wrap in a defined way, as do the products below.
    const auto cell = [](float v) { return static_cast<unsigned>(static_cast<int>(std::lround(v * 2.0f))); };
    const unsigned mix = cell(at.x) * 73856093u ^ cell(at.y) * 19349663u;
    // Folds high bits into the low ones, which decide a small remainder. models must not be zero;
    // buildParkedCars handles an empty list before calling.
    return (mix ^ (mix >> 13)) % models;
}

void parkedCar(GameObject& root, const ParkedCar& p, float height, const VehicleSettings& s, CarLook look) {
    GameObject& car = obstacle(root, "ParkedCar", {size::kParkedCar.x, kObstacleHeight, size::kParkedCar.y});
    placeOnGround(car, p.pose.at, p.pose.yaw, height);
    const glm::vec2 footprint{s.chassisHalfExtents.x * 2, s.chassisHalfExtents.z * 2};
    // Shrinks but never enlarges, by one factor for both axes to keep proportions: a model 2.0 m
    // wide in a 1.8 m footprint gets 0.9 if its length allows.
    const float fit = std::min({1.0f, size::kParkedCar.x / footprint.x, size::kParkedCar.y / footprint.y});
    GameObject& shape = car.createChild("Shape");
    // The scale sits on a child whose origin is on the ground, so the wheels still touch it and
    // the obstacle box keeps its size.
    shape.transform().setLocalScale(glm::vec3(fit));
    GameObject& body = shape.createChild("Body");
    body.transform().setLocalPosition({0, s.centreOfMassHeight, 0});
    look.paint = p.colour;
    buildCarModel(body, s, look);
    auto wheel = wheelMesh(s.wheelRadius, s.wheelWidth);
    for (int i = 0; i < 4; ++i) {
        // Wheels 0 and 1 are at +z, 2 and 3 at -z; odd ones are at +x.
        const float x = (i % 2 ? 0.5f : -0.5f) * s.trackWidth, z = (i < 2 ? 0.5f : -0.5f) * s.wheelbase;
        meshChild(shape, "Wheel", wheel, glm::vec4(1.0f), {x, s.wheelRadius, z});
    }
}

}  // namespace

// The pointers refer into garage, which must outlive the result.
std::vector<const CarSpec*> parkedCarModels(std::span<const CarSpec> garage) {
    std::vector<const CarSpec*> models;
    for (const CarSpec& c : garage)
        if (c.look.roof != RoofKind::Sign && c.look.roof != RoofKind::LightBar &&
            c.settings.chassisHalfExtents.z * 2 <= kLongestParked)
            models.push_back(&c);
    return models;
}

void buildParkedCars(const LevelData& level, GameObject& root, std::span<const CarSpec> garage) {
    const std::vector<const CarSpec*> models = parkedCarModels(garage);
    for (const ParkedCar& p : level.parked) {
        const float height = surfaceHeight(level, p.pose.at);
        // Also reached when the garage has cars but the filter rejects them all.
        if (models.empty()) {
            parkedCar(root, p, height, content::hatchbackSettings(), CarLook{});
            continue;
        }
        const CarSpec& model = *models[modelAt(p.pose.at, models.size())];
        parkedCar(root, p, height, model.settings, model.look);
    }
}

}  // namespace scenes
