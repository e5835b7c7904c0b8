#include "cameras/SmoothFollow.h"

#include <algorithm>

#include "cameras/camera_math.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_components.h"
#include "platform/vehicle/car_controller.h"

using namespace platform;
using cameras::aroundUp;
using cameras::lerpAngle;

Handle<SmoothFollow> SmoothFollow::_Instance;

namespace {

/// The player's car: the first car controller of the scene.
Handle<GameObject> findCar(Engine& engine) {
    CarController* car = CarController::find(engine);
    return car ? Handle<GameObject>(&car->gameObject()) : Handle<GameObject>();
}

Routine findTargetAtEndOfFrame(SmoothFollow& camera) {
    // By the end of the first frame the level run has placed the player's car.
    co_await waitEndOfFrame();
    camera.follow(findCar(camera.engine()));
}

/// The world height of the top of the level's ground, or far below when there is none.
float groundTopOf(Engine& engine) {
    GameObject* ground = engine.findWithTag("ground");
    auto* box = ground ? ground->getComponent<BoxCollider>() : nullptr;
    if (!box) return -1e30f;
    return ground->transform().position().y + box->centre().y + box->size.y * 0.5f;
}

}  // namespace

void SmoothFollow::onStart() {
    _Instance = this;
    startSequence(findTargetAtEndOfFrame(*this));
}

void SmoothFollow::follow(Handle<GameObject> car) {
    target = car;
    if (target.get()) groundTop_ = groundTopOf(engine());
}

void SmoothFollow::onTick() {
    // Last frame's shake comes off first, so it never feeds into the eased height.
    transform().setPosition(transform().position() - shakeOffset_);
    shakeOffset_ = glm::vec3(0.0f);
    GameObject* t = target.get();
    if (!t) {
        follow(findCar(engine()));
        return;
    }
    const float dt = float(Time::deltaTime());
    const float wantedYaw = t->transform().eulerYaw();
    glm::vec3 p = t->transform().position() + aroundUp(wantedYaw, offset);
    // A car that has gone over an edge is not followed down.
    p.y = std::max(p.y, groundTop_);
    const float wantedHeight = p.y + height;
    float yaw = transform().eulerYaw();
    float camHeight = transform().position().y;
    yaw = lerpAngle(yaw, wantedYaw, rotationDamping * dt);
    camHeight = camHeight + (wantedHeight - camHeight) * std::clamp(heightDamping * dt, 0.0f, 1.0f);
    glm::vec3 position = p - aroundUp(yaw, glm::vec3(0, 0, 1)) * distance;
    position.y = camHeight;
    transform().setPosition(position);
    transform().lookAt(p, glm::vec3(0, 1, 0));
    applyShake(dt);
}

void SmoothFollow::shake(float seconds, float metres) {
    if (!shakeEnabled || !(seconds > 0.0f) || !(metres > 0.0f)) return;
    const float now = shakeFor_ > 0.0f ? shakeMetres_ * shakeLeft_ / shakeFor_ : 0.0f;
    if (metres < now) return;
    shakeFor_ = shakeLeft_ = seconds;
    shakeMetres_ = metres;
}

void SmoothFollow::applyShake(float dt) {
    if (shakeLeft_ <= 0.0f || !shakeEnabled) {
        shakeLeft_ = 0.0f;
        return;
    }
    shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
    // Two fast sines out of step, fading linearly: a jolt, the same on every run.
    const float fade = shakeLeft_ / shakeFor_, t = shakeFor_ - shakeLeft_;
    const float side = std::sin(t * 61.0f), up = std::sin(t * 47.0f + 1.3f) * 0.6f;
    shakeOffset_ = (transform().right() * side + glm::vec3(0, up, 0)) * (shakeMetres_ * fade);
    transform().setPosition(transform().position() + shakeOffset_);
}

void SmoothFollow::ChangeCamera() {
    if (ChangeCameraa) {
        distance = 6.0f;
        height = 2.5f;
        ChangeCameraa = false;
    } else {
        distance = 10.0f;
        height = 4.0f;
        ChangeCameraa = true;
    }
}

void SmoothFollow::ChangeCameraPositionTrue() {
    distance = 10.0f;
    height = 10.5f;
}

void SmoothFollow::ChangeCameraHeights() {
    ChangeCameraa = true;
    distance = 7.0f;
    height = 8.0f;
}
