#include "car_controller.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics_module.h"

namespace platform {

ControllerType DrivingSettings::controllerType = ControllerType::Keyboard;
MobileController DrivingSettings::mobileController = MobileController::TouchScreen;

namespace {
// The car found last: a level has one car, and the controls and cameras ask for it every frame.
Handle<CarController> g_found;
}  // namespace

CarController* CarController::find() {
    CarController* c = g_found.get();
    if (c && &c->engine() == &Engine::current() && c->gameObject().activeInHierarchy() && !c->gameObject().destroyMarked())
        return c;
    c = Engine::current().findObjectOfType<CarController>();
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
    PhysicsModule* m = PhysicsModule::current();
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

CarControl CarController::gather() const {
    if (overrideControl) return *overrideControl;
    CarControl c;
    // The strongest source wins on each axis, so keyboard, gamepad and touch all drive.
    auto stronger = [](float a, float b) { return std::abs(b) > std::abs(a) ? b : a; };
    auto* input = engine().service<InputModule>();
    if (input) {
        const InputState& s = input->state();
        auto held = [&](const char* a, const char* b) { return s.keysHeld.count(a) || s.keysHeld.count(b); };
        c.throttle = float(held("up", "w")) - float(held("down", "s"));
        c.steer = float(held("right", "d")) - float(held("left", "a"));
        c.handbrake = s.keysHeld.count("space") != 0 || s.padHandbrake;
        c.throttle = stronger(c.throttle, s.padGas - s.padBrake);
        c.steer = stronger(c.steer, s.padSteer);
    }
    c.throttle = stronger(c.throttle, onScreen.throttle);
    c.steer = stronger(c.steer, onScreen.steer);
    c.handbrake = c.handbrake || onScreen.handbrake;
    return c;
}

void CarController::onFixedTick() {
    if (!vehicle_) attach();
    if (!vehicle_) return;
    applied_ = sanitized(gather());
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

void CarController::onDisable() { detach(); }
void CarController::onDestroy() { detach(); }

}  // namespace platform
