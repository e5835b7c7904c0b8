/*
 * Builds a short driving course along +z and the two behaviours that watch it. The car starts at
 * the origin, passes the cones, the gate at z = 20 and the lift at z = 28, and ends in the bay at
 * z = 38. Sensor volumes carry a YardTrigger that starts an animation; YardCar, added to the car's
 * root by the template, records contacts, the finish, position and speed. The behaviours recognise
 * objects by tag, so the tags set while building must match those they compare.
 */
#include "scenes/debug/testyard.h"

#include <cmath>

#include "cameras/SmoothFollow.h"
#include "platform/anim/animator.h"
#include "content/anim/stock_clips.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_components.h"
#include "platform/render/mesh_markings.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/scene_render.h"
#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/car_controller.h"
#include "content/vehicles/vehicle_presets.h"
#include "scenes/kit/car_model.h"
#include "scenes/kit/driving_controls.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/mesh_child.h"

namespace scenes {

using namespace platform;

Handle<YardCar> YardCar::instance;

void YardTrigger::onTriggerEnter(GameObject& other) {
    if (!other.compareTag("Player")) return;
    ++hits;
    // Later entries still add to hits, but the state plays on the first one only. fired is set
    // even when target is empty.
    if (fired) return;
    fired = true;
    if (Animator* a = target.get()) a->play(state);
}

void YardCar::onContactEnter(GameObject& other) {
    // The ground has a tag of its own, so resting on it adds nothing.
    if (other.compareTag("obstacles")) ++contacts;
}

void YardCar::onTick() {
    x = transform().position().x;
    z = transform().position().z;
    // Without a CarController the speed keeps its last value.
    if (auto* car = gameObject().getComponent<CarController>()) speed = car->speedKmh();
}

void YardCar::onTriggerEnter(GameObject& other) {
    // Never set back to false here: touching the finish volume once is enough, and the car need
    // not stop in it.
    if (other.compareTag("finish")) finished = true;
}

namespace {

GameObject& solid(Engine& e, const std::string& name, std::shared_ptr<const MeshData> mesh, glm::vec3 size,
                  glm::vec4 colour, glm::vec3 at, float yaw = 0) {
    GameObject& o = meshObject(e, name, std::move(mesh), colour, at, yaw);
    // The size is not taken from the mesh, so callers must pass dimensions that fit it.
    o.addComponent<BoxCollider>().size = size;
    return o;
}

GameObject& volume(Engine& e, const std::string& name, glm::vec3 size, glm::vec3 at, const std::string& tag) {
    GameObject& o = e.createObject(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    auto& box = o.addComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = true;
    return o;
}

void buildDrivingUi(Engine& e, CarController* car) {
    DrivingControls ui = buildDrivingControls(kit::canvas(e, "ControlCanvas", 1));
    // The controls are built either way; without a car only the dashboard link is left out.
    if (car) car->dashboard = ui.dashboard;
}

void buildTestyard(Engine& e) {
    // A class-wide setting: it is not put back when this scene goes.
    DrivingSettings::controllerType = ControllerType::Mobile;
    GameObject& cam = e.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<SceneCamera>().fieldOfView = 55;
    cam.transform().setPosition({0, 6, -12});
    auto& follow = cam.addComponent<SmoothFollow>();
    follow.distance = 9.0f;
    follow.height = 5.0f;
    e.createObject("Lighting").addComponent<SceneLighting>();

    GameObject& ground = e.createObject("Ground");
    // The slab is 1 thick, so centring it at y = -0.5 puts its top at y = 0, where the Surface
    // child lies. Along z it covers -20 to 60.
    ground.transform().setPosition({0, -0.5f, 20});
    ground.addComponent<BoxCollider>().size = {60, 1, 80};
    ground.setTag("ground");
    auto& gr = ground.createChild("Surface").addComponent<MeshRenderer>();
    gr.gameObject().transform().setLocalPosition({0, 0.5f, 0});
    gr.mesh = std::make_shared<MeshData>(makePlane({60, 80}));
    gr.colour = {0.33f, 0.35f, 0.39f, 1};
    gr.castShadows = false;

    PaintStyle paint;
    paint.lineWidth = 0.15f;
    GameObject& lines = e.createObject("Lines");
    auto& lr = lines.addComponent<MeshRenderer>();
    MeshData m = makeDashedLine({0, 2}, {0, 14}, 1.5f, 1.0f, paint);
    // Appending moves the bay to z = 38 and keeps all the painted lines in one renderer.
    m.append(makeBayOutline({3.4f, 6.0f}, false, paint), glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 38)));
    lr.mesh = std::make_shared<MeshData>(std::move(m));
    lr.castShadows = false;

    // Cones either side of the lane, a wall, parked cars.
    auto cone = std::make_shared<MeshData>(makeFrustum(0.3f, 0.06f, 0.8f, 16, Shading::Smooth));
    for (int i = 0; i < 6; ++i)
        for (float side : {-3.2f, 3.2f}) {
            GameObject& c = solid(e, "Cone", cone, {0.5f, 0.8f, 0.5f}, {1, 0.45f, 0.05f, 1}, {side, 0, 4.0f + 3.0f * float(i)});
            c.setTag("obstacles");
            // The cone stands on its base but a box is centred, so the collider goes up by half
            // its 0.8 height.
            c.getComponent<BoxCollider>()->setCentre({0, 0.4f, 0});
        }
    auto wall = std::make_shared<MeshData>(makeBox({0.5f, 1.2f, 30}));
    solid(e, "Wall", wall, {0.5f, 1.2f, 30}, {0.86f, 0.85f, 0.8f, 1}, {-8, 0.6f, 22}).setTag("obstacles");
    auto parked = std::make_shared<MeshData>(makeBevelledBox({1.9f, 1.3f, 4.3f}, 0.15f));
    // The inner sides are 3.8 - 0.95 = 2.85 from the lane's centre and the bay's edge is at 1.7,
    // which leaves 1.15 on each side.
    for (float x : {-3.8f, 3.8f})
        solid(e, "ParkedCar", parked, {1.9f, 1.3f, 4.3f}, {0.25f, 0.45f, 0.85f, 1}, {x, 0.65f, 38}).setTag("obstacles");

    // The gate across the lane opens when the car comes near.
    GameObject& gate = e.createObject("Gate");
    // This is the hinge: the 3.2 long arm is centred 1.6 to its right, so it spans x = -1.6 to 1.6
    // and turns about its left end.
    gate.transform().setPosition({-1.6f, 0, 20});
    auto& gateAnim = gate.addComponent<Animator>();
    gateAnim.addState("Closed", content::stillClip("Closed"));
    gateAnim.addState("GATE_Vehicle_Moving", content::gateClip(-90.0f, 1.2));
    GameObject& arm = gate.createChild("Arm");
    arm.transform().setLocalPosition({1.6f, 1.0f, 0});
    auto& armMesh = arm.addComponent<MeshRenderer>();
    armMesh.mesh = std::make_shared<MeshData>(makeBox({3.2f, 0.15f, 0.15f}));
    armMesh.colour = {0.95f, 0.2f, 0.2f, 1};
    arm.addComponent<BoxCollider>().size = {3.2f, 0.15f, 0.15f};
    arm.setTag("obstacles");
    // Kinematic, so the clip moves the gate and a bump from the car does not.
    gate.addComponent<Rigidbody>().setKinematic(true);
    // Covers z = 12.5 to 17.5, so the car sets the gate moving before it reaches the arm at z =
    // 20.
    volume(e, "GateSensor", {6, 2, 5}, {0, 1, 15}, "Untagged").addComponent<YardTrigger>();
    auto* sensor = e.findPath("GateSensor")->getComponent<YardTrigger>();
    sensor->target = &gateAnim;
    sensor->state = "GATE_Vehicle_Moving";

    // The lift beside the lane rises 1.5 m as the car passes it.
    GameObject& lift = solid(e, "Lift", std::make_shared<MeshData>(makeBox({4, 0.3f, 6})), {4, 0.3f, 6},
                             {0.95f, 0.75f, 0.15f, 1}, {-5.5f, -0.14f, 28});
    lift.addComponent<Rigidbody>().setKinematic(true);
    auto& liftAnim = lift.addComponent<Animator>();
    liftAnim.addState("Down", content::stillClip("Down"));
    liftAnim.addState("Up", content::liftClip(1.5f, 2.5));
    // The sensor spans x = -1.5 to 1.5, while the lift's near edge is at -5.5 + 2 = -3.5: the lift
    // rises beside the car, not under it.
    auto& onLift = volume(e, "LiftSensor", {3, 1.5f, 3}, {0, 0.8f, 28}, "Untagged").addComponent<YardTrigger>();
    onLift.target = &liftAnim;
    onLift.state = "Up";

    // Covers z = 36.4 to 40.6, inside the painted bay's 35 to 41.
    volume(e, "Finish", {2.6f, 2, 4.2f}, {0, 1, 38.5f}, "finish");

    auto& route = e.createObject("Route").addComponent<DrivingRoute>();
    // The last point is the centre of the finish volume, so move the two together.
    route.points = {{{0, 0, 20}}, {{0, 0, 38.5f}}};
    VehicleSettings settings = content::hatchbackSettings();
    settings.coastDeceleration = 2.5f;  // parking-game cars stop soon after the pedal is let go
    ObjectTemplate tmpl = carTemplate("Car", settings, CarLook{}, [](GameObject& root) {
        root.addComponent<YardCar>();
    });
    // glm::quat takes w first, so this is no rotation and the car faces along the lane.
    GameObject& car = e.instantiate(tmpl, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    buildDrivingUi(e, car.getComponent<CarController>());
}

}  // namespace

void registerTestyard(Engine& engine) {
    engine.registerScene("Testyard", buildTestyard);
}

}  // namespace scenes
