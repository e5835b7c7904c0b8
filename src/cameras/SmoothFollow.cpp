#include "cameras/SmoothFollow.h"

#include <algorithm>

#include "cameras/camera_math.h"
#include "platform/core/engine.h"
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
    camera.target = findCar(camera.engine());
}

}  // namespace

void SmoothFollow::onStart() {
    _Instance = this;
    startSequence(findTargetAtEndOfFrame(*this));
}

void SmoothFollow::onTick() {
    GameObject* t = target.get();
    if (!t) {
        target = findCar(engine());
        return;
    }
    const float dt = float(Time::deltaTime());
    const float wantedYaw = t->transform().eulerYaw();
    const glm::vec3 p = t->transform().position() + aroundUp(wantedYaw, offset);
    const float wantedHeight = p.y + height;
    float yaw = transform().eulerYaw();
    float camHeight = transform().position().y;
    yaw = lerpAngle(yaw, wantedYaw, rotationDamping * dt);
    camHeight = camHeight + (wantedHeight - camHeight) * std::clamp(heightDamping * dt, 0.0f, 1.0f);
    glm::vec3 position = p - aroundUp(yaw, glm::vec3(0, 0, 1)) * distance;
    position.y = camHeight;
    transform().setPosition(position);
    transform().lookAt(p, glm::vec3(0, 1, 0));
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
