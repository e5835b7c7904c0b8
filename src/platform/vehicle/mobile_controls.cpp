#include "mobile_controls.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/ui_module.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/driving_input.h"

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
    auto* input = engine().service<InputModule>();
    static const InputState kNoInput;
    const InputState& in = input ? input->state() : kNoInput;
    // Only while a finger is down: a frame without touches need not lay the UI out.
    std::optional<UiRect> rect;
    if (ui && !in.touches.empty()) rect = ui->screenRect(engine(), gameObject());
    const TouchPoint* mine = nullptr;
    for (const TouchPoint& t : in.touches) {
        if (!held_ && t.phase == TouchPhase::Began && rect && rect->contains(t.position)) {
            held_ = true;
            touch_ = t.id;
        }
        if (held_ && t.id == touch_) mine = &t;
    }
    if (held_ && mine && rect) {
        glm::vec2 d = mine->position - rect->centre();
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
    OnScreenInput shown;
    if (visible) {
        shown = {held(gas), held(brake), held(left), held(right), std::nullopt};
        if (wheelKind && wheel) shown.wheel = wheel->input();
    }
    report(shown);
}

void MobileControls::onDisable() {
    // Hidden controls hold nothing, whatever was pressed when they went.
    report({});
}

void MobileControls::report(const OnScreenInput& shown) {
    if (auto* player = engine().service<DrivingInput>()) player->setOnScreen(shown);
}

char selectorPosition(char gear, float speedKmh, bool handbrake) {
    // Below walking pace a held handbrake is as good as parked.
    if (handbrake && std::abs(speedKmh) < 1.0f) return 'P';
    if (gear == 'R' || gear == 'N') return gear;
    return 'D';
}

void Dashboard::onTick() {
    CarController* car = CarController::find(engine());
    if (!car) return;
    // Cars are copied into the scene after its UI is built: the dashboard showing a car is its one.
    if (!car->dashboard) car->dashboard = &gameObject();
    if (auto* t = speedText.get()) t->text = std::to_string(int(std::lround(std::abs(car->speedKmh()))));
    const char at = selectorPosition(car->gear(), car->speedKmh(), car->lastControl().handbrake);
    const char letters[4] = {'P', 'R', 'N', 'D'};
    for (int i = 0; i < 4; ++i)
        if (auto* t = selector[i].get()) t->colour = letters[i] == at ? litColour : dimColour;
}

}  // namespace platform
