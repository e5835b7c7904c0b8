#include "scenes/kit/car_model.h"

#include <algorithm>
#include <array>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/scene_render.h"
#include "platform/vehicle/car_controller.h"
#include "scenes/kit/car_lights.h"
#include "scenes/kit/car_shapes.h"
#include "scenes/kit/mesh_cache.h"
#include "scenes/kit/mesh_child.h"

namespace scenes {

using namespace platform;

namespace {

const glm::vec4 kGlass{0.16f, 0.22f, 0.3f, 1.0f};
const glm::vec4 kTyre{0.09f, 0.09f, 0.1f, 1.0f};
const glm::vec4 kRim{0.78f, 0.8f, 0.83f, 1.0f};
const glm::vec4 kTrim{0.16f, 0.16f, 0.18f, 1.0f};
const glm::vec4 kArch{0.06f, 0.06f, 0.07f, 1.0f};
const glm::vec4 kHeadLamp{1.0f, 0.97f, 0.85f, 1.0f};
const glm::vec4 kPlate{0.92f, 0.92f, 0.88f, 1.0f};

glm::mat4 at(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

/// The silhouette of a cabin type. Lengths along the car are fractions of the body's length,
/// slopes fractions of the cabin's (or body's) own length, heights fractions of its height.
struct Style {
    float cabinLength, cabinCentre;  ///< cabin length and its centre along the car
    float rearRun, frontRun;         ///< how far the roof stops short of the cabin's base, back and front
    float roofTaper;                 ///< roof width over cabin-base width
    float belt;                      ///< height of the side windows' sill in the cabin
    int panes;                       ///< side windows each side
    float noseDrop, hoodRun;         ///< the bonnet's slope down to the nose
    float tailDrop, bootRun;         ///< the boot's slope down to the tail
    bool flush;                      ///< the body reaches out over the wheels (no toy-like stance)
};

Style styleOf(CabinShape shape) {
    switch (shape) {
        case CabinShape::Hatch: return {0.56f, -0.11f, 0.14f, 0.34f, 0.8f, 0.1f, 2, 0.3f, 0.1f, 0.12f, 0.02f, false};
        case CabinShape::Saloon: return {0.46f, -0.04f, 0.3f, 0.3f, 0.8f, 0.1f, 2, 0.3f, 0.1f, 0.14f, 0.05f, false};
        case CabinShape::Coupe: return {0.4f, -0.07f, 0.42f, 0.36f, 0.78f, 0.1f, 1, 0.45f, 0.14f, 0.22f, 0.06f, false};
        case CabinShape::Suv: return {0.62f, -0.12f, 0.06f, 0.22f, 0.86f, 0.1f, 3, 0.16f, 0.05f, 0.05f, 0.02f, false};
        case CabinShape::Van: return {0.8f, -0.08f, 0.02f, 0.26f, 0.88f, 0.42f, 2, 0.22f, 0.06f, 0.03f, 0.01f, false};
        case CabinShape::Bus: return {0.93f, -0.01f, 0.02f, 0.06f, 0.92f, 0.32f, 5, 0.1f, 0.02f, 0.02f, 0.01f, false};
        case CabinShape::Pickup: return {0.3f, 0.1f, 0.04f, 0.3f, 0.84f, 0.1f, 1, 0.2f, 0.06f, 0.05f, 0.01f, false};
        case CabinShape::Super: return {0.38f, 0.02f, 0.46f, 0.46f, 0.7f, 0.08f, 1, 0.62f, 0.2f, 0.12f, 0.04f, true};
    }
    return styleOf(CabinShape::Hatch);
}

/// The numbers every part of a car is placed by, model space (y = 0 on the ground, +z forward).
struct Frame {
    float width, length, floor, top;  ///< body width and length; the sills' and the waist's height
    float nose, tail;                 ///< height of the bonnet's and the boot's edge at the ends
    float cabinBack, cabinFront, cabinTop;
};

Frame frameOf(const VehicleSettings& s, const CarLook& look, const Style& st) {
    Frame f;
    // The wheels stand a little proud of the body and show below it, as toy-like cars do; a
    // supercar's body reaches out over them.
    f.width = st.flush ? s.chassisHalfExtents.x * 2 - 0.02f : s.trackWidth + s.wheelWidth * 0.35f;
    f.length = s.chassisHalfExtents.z * 2;
    f.floor = s.wheelRadius * (st.flush ? 0.6f : 0.8f);
    f.top = f.floor + look.bodyHeight;
    f.nose = f.top - look.bodyHeight * st.noseDrop;
    f.tail = f.top - look.bodyHeight * st.tailDrop;
    const float cabin = f.length * st.cabinLength, centre = f.length * st.cabinCentre;
    f.cabinBack = centre - cabin / 2;
    f.cabinFront = centre + cabin / 2;
    f.cabinTop = f.top - 0.02f + look.cabinHeight;
    return f;
}

Profile bodyProfile(const Frame& f, const Style& st) {
    const float l = f.length / 2, c = std::min(0.1f, (f.nose - f.floor) * 0.4f);
    return {{-l + c, f.floor}, {l - c, f.floor}, {l, f.floor + c}, {l, f.nose},
            {l - f.length * st.hoodRun, f.top}, {-l + f.length * st.bootRun, f.top}, {-l, f.tail}, {-l, f.floor + c}};
}

Profile cabinProfile(const Frame& f, const Style& st) {
    const float base = f.top - 0.02f, run = f.cabinFront - f.cabinBack;
    return {{f.cabinBack, base}, {f.cabinFront, base}, {f.cabinFront - run * st.frontRun, f.cabinTop},
            {f.cabinBack + run * st.rearRun, f.cabinTop}};
}

Taper bodyTaper(const Frame& f) { return {f.width / 2, f.width / 2 * 0.93f}; }
Taper cabinTaper(const Frame& f, const Style& st) {
    const float base = f.width / 2 * 0.88f;
    return {base, base * st.roofTaper};
}

/// Body and cabin, with a pickup's bed walls: every painted part, in one mesh.
MeshData shellMesh(const Frame& f, const Style& st, CabinShape shape) {
    MeshData m = makeProfileSolid(bodyProfile(f, st), bodyTaper(f));
    m.append(makeProfileSolid(cabinProfile(f, st), cabinTaper(f, st)));
    if (shape == CabinShape::Pickup) {
        const float back = -f.length / 2 + 0.04f, front = f.cabinBack - 0.04f, wall = 0.28f;
        const float bed = front - back, x = f.width / 2 * 0.93f - 0.05f;
        for (float side : {-1.0f, 1.0f})
            m.append(makeBox({0.08f, wall, bed}), at({side * x, f.top + wall / 2, (front + back) / 2}));
        m.append(makeBox({x * 2, wall, 0.08f}), at({0, f.top + wall / 2, back}));
    }
    return m;
}

/// The unpainted fittings in their own vertex colours: wheel arches, bumpers, grille, headlamps,
/// number plates, door mirrors, a pickup's bed floor and a supercar's wing.
MeshData trimMesh(const Frame& f, CabinShape shape, const VehicleSettings& s) {
    MeshData m;
    const float l = f.length / 2, w = f.width / 2;
    const float archRadius = s.wheelRadius * 1.12f;
    if (s.wheelRadius + archRadius < f.top - 0.04f) {
        MeshData arch = makeCylinder(archRadius, f.width + 0.02f, 10, Shading::Flat);
        for (float z : {s.wheelbase / 2, -s.wheelbase / 2})
            m.append(arch, at({0, s.wheelRadius, z}) * glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0, 0, 1}), kArch);
    }
    const float bumperY = f.floor + 0.09f;
    for (float end : {1.0f, -1.0f}) {
        m.append(makeBevelledBox({f.width * 1.01f, 0.16f, 0.16f}, 0.05f), at({0, bumperY, end * (l - 0.03f)}), kTrim);
        m.append(makeBox({0.4f, 0.11f, 0.02f}), at({0, bumperY + 0.02f, end * (l + 0.06f)}), kPlate);
    }
    // Headlamps and grille on the nose, between the bumper and the bonnet's edge.
    const float lampTop = f.nose - 0.03f, lampBottom = std::max(bumperY + 0.1f, lampTop - 0.16f);
    const float lampY = (lampTop + lampBottom) / 2, lampH = std::max(0.05f, lampTop - lampBottom);
    for (float side : {-1.0f, 1.0f})
        m.append(makeBevelledBox({w * 0.38f, lampH, 0.05f}, 0.015f), at({side * w * 0.66f, lampY, l}), kHeadLamp);
    m.append(makeBox({w * 0.7f, lampH * 0.8f, 0.04f}), at({0, lampY, l}), kTrim);
    // Door mirrors at the foot of the windscreen.
    const float mirrorX = w * 0.88f + 0.08f;
    for (float side : {-1.0f, 1.0f})
        m.append(makeBevelledBox({0.14f, 0.1f, 0.08f}, 0.02f), at({side * mirrorX, f.top + 0.08f, f.cabinFront - 0.1f}), kTrim);
    if (shape == CabinShape::Pickup)
        m.append(makeBox({(w * 0.93f - 0.09f) * 2, 0.02f, f.cabinBack - 0.08f + l}),
                 at({0, f.top + 0.01f, (f.cabinBack - 0.04f - l + 0.04f) / 2}), kTrim);
    if (shape == CabinShape::Super) {
        const float wingZ = -l + f.length * 0.06f, wingY = f.tail + 0.22f;
        for (float side : {-1.0f, 1.0f})
            m.append(makeBox({0.05f, 0.22f, 0.12f}), at({side * w * 0.55f, f.tail + 0.1f, wingZ}), kTrim);
        m.append(makeBevelledBox({f.width * 0.96f, 0.05f, 0.34f}, 0.02f), at({0, wingY, wingZ - 0.04f}), kTrim);
        for (float side : {-1.0f, 1.0f})
            m.append(makeBox({0.03f, 0.16f, 0.38f}), at({side * f.width * 0.48f, wingY + 0.02f, wingZ - 0.04f}), kTrim);
    }
    return m;
}

/// The taxi sign, the beacon bar or the rack on the cabin's roof.
void addRoof(GameObject& model, RoofKind roof, const Frame& f, const Style& st) {
    const float roofY = f.cabinTop, run = f.cabinFront - f.cabinBack;
    const float cabinZ = f.cabinBack + run * (st.rearRun + (1 - st.frontRun)) / 2;
    const float roofLength = run * (1 - st.rearRun - st.frontRun);
    const float roofHalf = f.width / 2 * 0.88f * st.roofTaper;
    switch (roof) {
        case RoofKind::None: return;
        case RoofKind::Sign:
            meshChild(model, "TaxiSign", sharedBevelledBox({0.62f, 0.2f, 0.26f}, 0.05f), {1.0f, 0.95f, 0.7f, 1},
                      {0, roofY + 0.1f, cabinZ});
            return;
        case RoofKind::LightBar:
            meshChild(model, "BeaconBlue", sharedBevelledBox({0.42f, 0.14f, 0.24f}, 0.04f), {0.2f, 0.45f, 1.0f, 1},
                      {-0.23f, roofY + 0.07f, cabinZ});
            meshChild(model, "BeaconRed", sharedBevelledBox({0.42f, 0.14f, 0.24f}, 0.04f), {1.0f, 0.18f, 0.15f, 1},
                      {0.23f, roofY + 0.07f, cabinZ});
            return;
        case RoofKind::Rack:
            for (float side : {-1.0f, 1.0f})
                meshChild(model, "RoofRail", sharedBevelledBox({0.07f, 0.08f, roofLength * 0.9f}, 0.02f), kTrim,
                          {side * roofHalf * 0.8f, roofY + 0.04f, cabinZ});
            return;
    }
}

}  // namespace

GameObject& buildCarModel(GameObject& root, const VehicleSettings& s, const CarLook& look) {
    // Model space: y = 0 on the ground; the root is the centre of mass above it.
    GameObject& model = root.createChild("Model");
    model.transform().setLocalPosition({0, -s.centreOfMassHeight, 0});
    const Style st = styleOf(look.cabin);
    const Frame f = frameOf(s, look, st);
    const float shapeKey = float(int(look.cabin));
    const std::initializer_list<float> key = {f.width, f.length, f.floor, look.bodyHeight, look.cabinHeight,
                                              s.wheelRadius, s.wheelbase, shapeKey};
    // Body and cabin are one mesh in one renderer, so that painting the car is one colour change.
    GameObject& body = meshChild(model, "Body", sharedMesh(meshKey("carshell", key), [&] { return shellMesh(f, st, look.cabin); }),
                                 look.paint);
    const float belt = f.top + look.cabinHeight * st.belt;
    meshChild(model, "Glass", sharedMesh(meshKey("carglass", key), [&] {
                  return makeCabinGlass(cabinProfile(f, st), cabinTaper(f, st), belt, st.panes, 0.05f);
              }),
              kGlass);
    meshChild(model, "Trim", sharedMesh(meshKey("cartrim", key), [&] { return trimMesh(f, look.cabin, s); }),
              glm::vec4(1.0f));
    addRoof(model, look.roof, f, st);
    // Tail and reversing lights rest dim; CarLights lights them as the car brakes and reverses.
    const float lampTop = f.tail - 0.03f, lampH = std::clamp(lampTop - f.floor - 0.2f, 0.06f, 0.13f);
    auto lamp = sharedBevelledBox({f.width * 0.2f, lampH, 0.06f}, 0.02f);
    auto reversingLamp = sharedBevelledBox({0.12f, lampH * 0.7f, 0.05f}, 0.015f);
    const float rear = -f.length / 2 - 0.01f, lampY = lampTop - lampH / 2;
    for (float side : {-1.0f, 1.0f}) {
        meshChild(model, "TailLight", lamp, {0.55f, 0.05f, 0.05f, 1}, {side * f.width * 0.36f, lampY, rear});
        meshChild(model, "ReverseLight", reversingLamp, {0.42f, 0.42f, 0.45f, 1}, {side * f.width * 0.19f, lampY, rear});
    }
    return body;
}

std::shared_ptr<const MeshData> wheelMesh(float radius, float width) {
    return sharedMesh(meshKey("wheel", {radius, width}), [&] {
        MeshData m;
        // Cylinders stand on y; a wheel turns about x.
        const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0, 0, 1});
        m.append(makeCylinder(radius, width, 16, Shading::Smooth), turn, kTyre);
        m.append(makeCylinder(radius * 0.58f, width + 0.02f, 8, Shading::Flat), turn, kRim);
        return m;
    });
}

std::array<GameObject*, 4> buildWheels(GameObject& root, const VehicleSettings& settings) {
    auto wheel = wheelMesh(settings.wheelRadius, settings.wheelWidth);
    const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    std::array<GameObject*, 4> wheels{};
    for (int i = 0; i < 4; ++i) {
        GameObject& w = root.createChild(names[i]);
        // Where the wheel stands until the suspension first places it.
        float x = (i % 2 ? 0.5f : -0.5f) * settings.trackWidth, z = (i < 2 ? 0.5f : -0.5f) * settings.wheelbase;
        w.transform().setLocalPosition({x, settings.wheelRadius - settings.centreOfMassHeight, z});
        meshChild(w, "Tyre", wheel, glm::vec4(1.0f), {});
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
