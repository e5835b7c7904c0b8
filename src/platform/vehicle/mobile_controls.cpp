#include "mobile_controls.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/ui_module.h"
#include "platform/vehicle/car_controller.h"

namespace platform {

namespace {
bool held(const Handle<Button>& b) { return b && b->pressed() && b->gameObject().activeInHierarchy(); }

float wrap180(float d) {
    while (d > 180.0f) d -= 360.0f;
    while (d < -180.0f) d += 360.0f;
    return d;
}
}  // namespace

void SteeringWheel::onTick() {
    auto* ui = engine().service<UiModule>();
    const InputState& in = Input::state();
    // Laying the UI out costs time: only while a finger is down.
    std::optional<UiRect> rect;
    if (ui && !in.touches.empty()) rect = ui->screenRect(engine(), gameObject());
    const Touch* mine = nullptr;
    for (const Touch& t : in.touches) {
        glm::vec2 px{t.position.x, float(in.screen.y) - t.position.y};
        if (!held_ && t.phase == TouchPhase::Began && rect && rect->contains(px)) {
            held_ = true;
            touch_ = t.id;
        }
        if (held_ && t.id == touch_) mine = &t;
    }
    if (held_ && mine && rect) {
        glm::vec2 px{mine->position.x, float(in.screen.y) - mine->position.y};
        glm::vec2 d = px - rect->centre();
        // Screen y runs down, so atan2 grows clockwise: turning clockwise steers right.
        float a = glm::degrees(std::atan2(d.y, d.x));
        if (mine->phase != TouchPhase::Began && glm::length(d) > 4.0f)
            angle_ = glm::clamp(angle_ + wrap180(a - lastTouchAngle_), -maxAngle, maxAngle);
        lastTouchAngle_ = a;
        if (mine->phase == TouchPhase::Ended) held_ = false;
    } else {
        held_ = false;
        float step = returnSpeed * float(Time::deltaTime());
        angle_ = std::abs(angle_) <= step ? 0.0f : angle_ - std::copysign(step, angle_);
    }
    if (auto* p = picture.get()) p->rotationDegrees = angle_;
}

void SteeringWheel::onDisable() {
    held_ = false;
    angle_ = 0.0f;
}

void MobileControls::onTick() {
    bool wheelKind = DrivingSettings::mobileController == MobileController::SteeringWheel;
    bool visible = DrivingSettings::controllerType == ControllerType::Mobile;
    if (auto* g = buttonsGroup.get()) g->setActive(visible && !wheelKind);
    if (auto* g = wheelGroup.get()) g->setActive(visible && wheelKind);
    CarController* car = CarController::find();
    if (!car) return;
    CarControl c;
    if (visible) {
        c.throttle = held(gas) ? 1.0f : (held(brake) ? -1.0f : 0.0f);
        if (wheelKind && wheel) c.steer = wheel->input();
        else c.steer = float(held(right)) - float(held(left));
    }
    car->onScreen = c;
}

void Dashboard::onTick() {
    CarController* car = CarController::find();
    if (!car) return;
    // Cars are copied into the scene after its UI is built: the dashboard showing a car is its one.
    if (!car->dashboard) car->dashboard = &gameObject();
    if (auto* t = speedText.get()) t->text = std::to_string(int(std::lround(std::abs(car->speedKmh()))));
    if (auto* t = gearText.get()) t->text = std::string(1, car->gear());
}

}  // namespace platform
