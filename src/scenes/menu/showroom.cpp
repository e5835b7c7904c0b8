#include "scenes/menu/showroom.h"

#include <cmath>

#include "cameras/carRotatio.h"
#include "platform/render/mesh_shapes.h"
#include "scenes/kit/car_model.h"
#include "scenes/kit/mesh_cache.h"
#include "scenes/kit/mesh_child.h"

namespace scenes {

using namespace platform;

namespace {

constexpr float kPlinthHeight = 0.28f;
constexpr float kRoomRadius = 15.0f;
constexpr int kWallPanels = 16;

std::shared_ptr<const MeshData> cylinder(float radius, float height, int segments) {
    return sharedMesh(meshKey("menucyl", {radius, height, float(segments)}),
                      [=] { return makeCylinder(radius, height, segments, Shading::Smooth); });
}

/// Floor, the ring of wall panels with light strips, and the round plinth under the turntable.
/// Few large surfaces: a software renderer pays for every layer of overdraw.
void buildRoom(Engine& e) {
    GameObject& room = e.createObject("Showroom");
    auto floor = sharedMesh("menufloor", [] { return makePlane({60, 60}); });
    meshChild(room, "Floor", floor, {0.16f, 0.19f, 0.27f, 1});
    auto wall = sharedBevelledBox({2 * kRoomRadius * std::tan(3.14159265f / kWallPanels) + 0.05f, 8, 0.4f}, 0.05f);
    auto strip = sharedBevelledBox({0.25f, 6.5f, 0.1f}, 0.03f);
    for (int i = 0; i < kWallPanels; ++i) {
        const float a = 6.2831853f * float(i) / kWallPanels;
        GameObject& panel = room.createChild("Wall");
        panel.transform().setLocalPosition({std::sin(a) * kRoomRadius, 4, std::cos(a) * kRoomRadius});
        panel.transform().setLocalEulerAngles({0, glm::degrees(a), 0});
        meshChild(panel, "Panel", wall, i % 2 ? glm::vec4{0.22f, 0.27f, 0.42f, 1} : glm::vec4{0.26f, 0.32f, 0.50f, 1});
        meshChild(panel, "Strip", strip, {1.0f, 0.78f, 0.30f, 1}, {0, 0, -0.22f});
    }
    meshChild(room, "Plinth", cylinder(3.4f, kPlinthHeight, 48), {0.85f, 0.87f, 0.92f, 1}, {0, kPlinthHeight / 2, 0});
    meshChild(room, "PlinthGlow", cylinder(3.55f, 0.08f, 48), {1.0f, 0.70f, 0.10f, 1}, {0, 0.04f, 0});
}

}  // namespace

Showroom buildShowroom(Engine& e, const std::vector<CarSpec>& garage) {
    buildRoom(e);
    GameObject& table = e.createObject("carRotatio");
    table.transform().setPosition({0, kPlinthHeight, 0});
    table.addComponent<carRotatio>();
    meshChild(table, "Disc", cylinder(3.1f, 0.04f, 48), {0.30f, 0.33f, 0.42f, 1}, {0, 0.02f, 0});
    Showroom stage;
    stage.vehicleRoot = &table;
    for (size_t i = 0; i < garage.size(); ++i) {
        GameObject& car = showCar(table, "Car" + std::to_string(i + 1), garage[i].settings, garage[i].look);
        car.transform().setLocalPosition(car.transform().localPosition() + glm::vec3(0, 0.04f, 0));
        // Three quarters towards the camera at first.
        car.transform().setLocalEulerAngles({0, 210, 0});
        const VehicleSettings& v = garage[i].settings;
        // An oval a little larger than the car's footprint: a unit disc stretched.
        GameObject& shadow = meshChild(car, "Shadow", cylinder(0.5f, 0.01f, 40), {0.17f, 0.19f, 0.26f, 1},
                                       {0, 0.006f - v.centreOfMassHeight, 0});
        shadow.transform().setLocalScale({v.trackWidth + 0.6f, 1, v.chassisHalfExtents.z * 2.0f + 0.5f});
        car.setActive(i == 0);
        stage.cars.push_back(&car);
    }
    return stage;
}

Environment showroomLighting() {
    Environment env;
    env.sun.direction = {-0.35f, -1.0f, 0.45f};
    env.sun.intensity = 0.75f;
    env.ambient.sky = {0.70f, 0.76f, 0.95f};
    env.ambient.ground = {0.40f, 0.38f, 0.45f};
    env.ambient.intensity = 0.65f;
    env.sky.zenith = {0.08f, 0.10f, 0.20f};
    env.sky.horizon = {0.20f, 0.26f, 0.44f};
    env.sky.below = {0.12f, 0.14f, 0.22f};
    env.sky.sunGlow = 0.0f;
    env.fog.start = 30.0f;
    env.fog.end = 90.0f;
    // A sun shadow over the whole room would cost the software renderer more than a level's
    // frame; the cars carry a contact shadow of their own instead.
    env.shadow.enabled = false;
    return env;
}

void placeShowroomCamera(GameObject& camera, const Showroom& stage) {
    const glm::vec3 centre = stage.vehicleRoot->transform().position();
    camera.transform().setPosition(centre + glm::vec3(0, 2.0f, -6.9f));
    camera.transform().lookAt(centre);
}

}  // namespace scenes
