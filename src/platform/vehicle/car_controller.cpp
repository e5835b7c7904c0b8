#include "car_controller.h"

#include <stdexcept>

#include "platform/core/class_registry.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_module.h"
#include "platform/vehicle/driving_input.h"

namespace platform {

ControllerType DrivingSettings::controllerType = ControllerType::Keyboard;
MobileController DrivingSettings::mobileController = MobileController::TouchScreen;

namespace {
// Linked in wherever the settings are, so no start can miss the reset.
[[maybe_unused]] const bool kSettingsReset =
    (ClassRegistry::global().onReset([type = DrivingSettings::controllerType, kind = DrivingSettings::mobileController] {
         DrivingSettings::controllerType = type;
         DrivingSettings::mobileController = kind;
     }),
     true);

// The car found last: a level has one car, and the controls and cameras ask for it every frame.
Handle<CarController> g_found;
}  // namespace

CarController* CarController::find(Engine& engine) {
    CarController* c = g_found.get();
    if (c && &c->engine() == &engine && c->gameObject().activeInHierarchy() && !c->gameObject().destroyMarked())
        return c;
    c = engine.findObjectOfType<CarController>();
    g_found = c;
    return c;
}

void CarController::onCreate() {
    GameObject& o = gameObject();
    // Placed at a ground point: the body's origin is the centre of mass above it.
    o.transform().setPosition(o.transform().position() + o.transform().up() * settings.centreOfMassHeight);
    body_ = o.getComponent<Rigidbody>();
    if (!body_) body_ = &o.addComponent<Rigidbody>();
    body_->mass = settings.massKg;
    body_->canSleep = false;
    body_->beforeBodyRemoved = [this] { detach(); };
    if (!o.getComponent<BoxCollider>()) {
        auto& box = o.addComponent<BoxCollider>();
        box.size = settings.chassisHalfExtents * 2.0f;
        // The box's bottom sits at wheel-hub height.
        box.setCentre({0, settings.wheelRadius + settings.chassisHalfExtents.y - settings.centreOfMassHeight, 0});
    }
}

void CarController::attach() {
    PhysicsModule* m = engine().service<PhysicsModule>();
    if (!m) return;
    m->flush();
    auto id = m->bodyOf(gameObject());
    btRigidBody* chassis = id ? m->world().bulletBody(*id) : nullptr;
    if (!chassis) return;
    try {
        vehicle_ = std::make_unique<Vehicle>(m->world().bullet(), chassis, settings);
    } catch (const std::invalid_argument& e) {
        engine().log().error(std::string("the car cannot drive: ") + e.what());
    }
}

void CarController::detach() { vehicle_.reset(); }

void CarController::resetTo(const VehiclePose& pose) {
    if (!vehicle_) attach();
    if (!vehicle_) return engine().log().error("the car cannot be put back: it has no vehicle");
    try {
        vehicle_->reset(pose);
    } catch (const std::invalid_argument& e) {
        engine().log().error(std::string("the car cannot be put back: ") + e.what());
    }
}

void CarController::onEnable() {
    if (auto* player = engine().service<DrivingInput>()) player->carEnabled(*this);
}

void CarController::onFixedTick() {
    // A frozen car drives nothing: its wheels pushing on a light body it stands on would divide
    // by the chassis's zero inverse mass.
    if (body_ && body_->isKinematic()) return;
    if (!vehicle_) attach();
    if (!vehicle_) return;
    applied_ = sanitized(control);
    vehicle_->update(applied_, float(Time::deltaTime()));
}

void CarController::onLateTick() {
    if (!vehicle_) return;
    // The root follows the chassis, so a wheel's pose in the chassis frame is its local pose.
    for (int i = 0; i < 4; ++i) {
        GameObject* w = wheels[i].get();
        if (!w || w->parent() != &gameObject()) continue;
        VehiclePose hub = vehicle_->wheelLocalTransform(i);
        w->transform().setLocalPosition(hub.position);
        w->transform().setLocalRotation(hub.rotation);
    }
}

void CarController::onDisable() {
    if (auto* player = engine().service<DrivingInput>()) player->carDisabled(*this);
    detach();
}
void CarController::onDestroy() { detach(); }

}  // namespace platform
