#include "scenes/kit/car_model.h"

#include <array>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/scene_render.h"
#include "platform/vehicle/car_controller.h"
#include "scenes/kit/car_lights.h"
#include "scenes/kit/mesh_cache.h"
#include "scenes/kit/mesh_child.h"

namespace scenes {

using namespace platform;

namespace {

const glm::vec4 kGlass{0.13f, 0.17f, 0.24f, 1.0f};
const glm::vec4 kTyre{0.09f, 0.09f, 0.1f, 1.0f};
const glm::vec4 kRim{0.78f, 0.8f, 0.83f, 1.0f};
const glm::vec4 kTrim{0.16f, 0.16f, 0.18f, 1.0f};

std::shared_ptr<const MeshData> bevelled(glm::vec3 size, float bevel) { return sharedBevelledBox(size, bevel); }

/// Length of the cabin and its centre along the car, as fractions of the body length.
glm::vec2 cabinPlacement(CabinShape shape) {
    switch (shape) {
        case CabinShape::Hatch: return {0.55f, -0.1f};
        case CabinShape::Saloon: return {0.45f, -0.03f};
        case CabinShape::Coupe: return {0.38f, -0.06f};
        case CabinShape::Suv: return {0.62f, -0.12f};
        case CabinShape::Van: return {0.82f, -0.06f};
        case CabinShape::Bus: return {0.94f, 0.0f};
        case CabinShape::Pickup: return {0.3f, 0.12f};
    }
    return {0.5f, 0.0f};
}

/// The taxi sign, the beacon bar or the rack on the cabin's roof.
void addRoof(GameObject& model, RoofKind roof, float width, float roofY, float cabinZ, float cabinLength) {
    switch (roof) {
        case RoofKind::None: return;
        case RoofKind::Sign:
            meshChild(model, "TaxiSign", bevelled({0.62f, 0.2f, 0.26f}, 0.05f), {1.0f, 0.95f, 0.7f, 1},
                      {0, roofY + 0.1f, cabinZ});
            return;
        case RoofKind::LightBar:
            meshChild(model, "BeaconBlue", bevelled({0.42f, 0.14f, 0.24f}, 0.04f), {0.2f, 0.45f, 1.0f, 1},
                      {-0.23f, roofY + 0.07f, cabinZ});
            meshChild(model, "BeaconRed", bevelled({0.42f, 0.14f, 0.24f}, 0.04f), {1.0f, 0.18f, 0.15f, 1},
                      {0.23f, roofY + 0.07f, cabinZ});
            return;
        case RoofKind::Rack:
            for (float side : {-1.0f, 1.0f})
                meshChild(model, "RoofRail", bevelled({0.07f, 0.08f, cabinLength * 0.8f}, 0.02f), kTrim,
                          {side * width * 0.36f, roofY + 0.04f, cabinZ});
            return;
    }
}

}  // namespace

GameObject& buildCarModel(GameObject& root, const VehicleSettings& s, const CarLook& look) {
    // Model space: y = 0 on the ground; the root is the centre of mass above it.
    GameObject& model = root.createChild("Model");
    model.transform().setLocalPosition({0, -s.centreOfMassHeight, 0});
    // The wheels stand a little proud of the body and show below it, as toy-like cars do.
    const float width = s.trackWidth + s.wheelWidth * 0.35f;
    const float length = s.chassisHalfExtents.z * 2.0f;
    const float floor = s.wheelRadius * 0.8f;
    const float top = floor + look.bodyHeight;
    const glm::vec2 place = cabinPlacement(look.cabin);
    const float cabinLength = length * place.x, cabinZ = length * place.y;
    const float cabinWidth = width * 0.86f;
    const float cabinY = top + look.cabinHeight / 2 - 0.02f;

    // Body and cabin are one mesh in one renderer, so that painting the car is one colour change.
    auto shell = sharedMesh(meshKey("carshell", {width, length, floor, look.bodyHeight, look.cabinHeight, place.x, place.y}),
                            [&] {
                                MeshData m;
                                m.append(makeBevelledBox({width, look.bodyHeight, length}, 0.12f),
                                         glm::translate(glm::mat4(1.0f), {0, floor + look.bodyHeight / 2, 0}));
                                m.append(makeBevelledBox({cabinWidth, look.cabinHeight, cabinLength}, 0.14f),
                                         glm::translate(glm::mat4(1.0f), {0, cabinY, cabinZ}));
                                return m;
                            });
    GameObject& body = meshChild(model, "Body", shell, look.paint);
    // Glass: a dark band around the cabin, slightly inset from its roof.
    meshChild(model, "Glass", bevelled({cabinWidth + 0.02f, look.cabinHeight * 0.55f, cabinLength * 0.96f + 0.02f}, 0.06f),
              kGlass, {0, cabinY + look.cabinHeight * 0.02f, cabinZ});
    if (look.cabin == CabinShape::Pickup) {
        meshChild(model, "BedRim", bevelled({width * 0.96f, 0.12f, length * 0.38f}, 0.04f), kTrim,
                  {0, top + 0.06f, -length * 0.28f});
    }
    addRoof(model, look.roof, width, cabinY + look.cabinHeight / 2, cabinZ, cabinLength);
    // Bumpers and lights.
    auto bumper = bevelled({width * 1.01f, 0.16f, 0.18f}, 0.05f);
    meshChild(model, "BumperFront", bumper, kTrim, {0, floor + 0.1f, length / 2});
    meshChild(model, "BumperRear", bumper, kTrim, {0, floor + 0.1f, -length / 2});
    auto lamp = bevelled({0.28f, 0.12f, 0.06f}, 0.02f);
    auto reversingLamp = bevelled({0.12f, 0.09f, 0.05f}, 0.015f);
    for (float side : {-1.0f, 1.0f}) {
        meshChild(model, "HeadLight", lamp, {1.0f, 0.97f, 0.85f, 1}, {side * width * 0.36f, top - 0.14f, length / 2 + 0.01f});
        // Tail and reversing lights rest dim; CarLights lights them as the car brakes and reverses.
        meshChild(model, "TailLight", lamp, {0.55f, 0.05f, 0.05f, 1}, {side * width * 0.36f, top - 0.14f, -length / 2 - 0.01f});
        meshChild(model, "ReverseLight", reversingLamp, {0.42f, 0.42f, 0.45f, 1},
                  {side * width * 0.17f, top - 0.14f, -length / 2 - 0.01f});
    }
    return body;
}

std::array<GameObject*, 4> buildWheels(GameObject& root, const VehicleSettings& settings) {
    auto tyre = sharedMesh(meshKey("tyre", {settings.wheelRadius, settings.wheelWidth}),
                           [&] { return makeCylinder(settings.wheelRadius, settings.wheelWidth, 18, Shading::Smooth); });
    auto rim = sharedMesh(meshKey("rim", {settings.wheelRadius, settings.wheelWidth}), [&] {
        return makeCylinder(settings.wheelRadius * 0.55f, settings.wheelWidth + 0.02f, 10, Shading::Flat);
    });
    const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    std::array<GameObject*, 4> wheels{};
    for (int i = 0; i < 4; ++i) {
        GameObject& w = root.createChild(names[i]);
        // Where the wheel stands until the suspension first places it.
        float x = (i % 2 ? 0.5f : -0.5f) * settings.trackWidth, z = (i < 2 ? 0.5f : -0.5f) * settings.wheelbase;
        w.transform().setLocalPosition({x, settings.wheelRadius - settings.centreOfMassHeight, z});
        // Cylinders stand on y; a wheel turns about x.
        GameObject& t = meshChild(w, "Tyre", tyre, kTyre, {});
        t.transform().setLocalEulerAngles({0, 0, 90});
        GameObject& r = meshChild(w, "Rim", rim, kRim, {});
        r.transform().setLocalEulerAngles({0, 0, 90});
        wheels[size_t(i)] = &w;
    }
    return wheels;
}

ObjectTemplate carTemplate(const std::string& name, const VehicleSettings& settings, const CarLook& look,
                           std::function<void(GameObject&)> extra) {
    return ObjectTemplate(name, [settings, look, extra](GameObject& root) {
        root.setTag("Player");
        auto& car = root.addComponent<CarController>();
        car.settings = settings;
        GameObject& body = buildCarModel(root, settings, look);
        root.addComponent<CarPaint>().body = body.getComponent<MeshRenderer>();
        root.addComponent<CarLights>();
        const std::array<GameObject*, 4> wheels = buildWheels(root, settings);
        for (size_t i = 0; i < wheels.size(); ++i) car.wheels[i] = wheels[i];
        if (extra) extra(root);
    });
}

GameObject& showCar(GameObject& parent, const std::string& name, const VehicleSettings& settings, const CarLook& look) {
    GameObject& root = parent.createChild(name);
    root.transform().setLocalPosition({0, settings.centreOfMassHeight, 0});
    GameObject& body = buildCarModel(root, settings, look);
    root.addComponent<CarPaint>().body = body.getComponent<MeshRenderer>();
    buildWheels(root, settings);
    return root;
}

}  // namespace scenes
