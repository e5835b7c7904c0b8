/*
 * Places the camera in one of two modes each late tick, chosen by canDrag, then turns it to the
 * car. Both modes ease from the camera's current position, so a switch carries on from where the
 * other mode left it.
 */
#include "cameras/cameraLerp.h"

#include <algorithm>

#include "cameras/camera_math.h"
#include "cameras/rig_support.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/vehicle/mobile_controls.h"

using namespace platform;
using cameras::aroundUp;

// Overrides whatever mode and target the scene data gave.
void cameraLerp::onStart() {
    canDrag = false;
    camCounter = 1;
    target = cameras::findPlayer();
}

void cameraLerp::ChangeCam() {
    // From camCounter 1 the first call sets canDrag and counter 0; the next clears canDrag and
    // restores 1.
    canDrag = camCounter == 1;
    camCounter = canDrag ? 0 : 1;
}

void cameraLerp::onLateTick() {
    GameObject* car = target.get();
    if (!car) return;
    if (canDrag && cameras::carriesCamera(gameObject())) orbit(*car);
    if (!canDrag) follow(*car);
    // Runs after orbit and replaces its rotation, so the view aims at the car's origin even with a
    // yOffset.
    transform().lookAt(car->transform().position(), glm::vec3(0, 1, 0));
}

void cameraLerp::orbit(GameObject& car) {
    if (Input::touchCount() == 1) {
        const Touch t = Input::GetTouch(0);
        if (t.phase == TouchPhase::Moved && steeringInput() == 0.0f) {
            x += t.deltaPosition.x * xSpeed * 0.02f;
            y -= t.deltaPosition.y * ySpeed * 0.02f;
        }
    }
    y = cameras::ClampAngle(y, float(yMinLimit), float(yMaxLimit));
    const glm::quat r = Transform::fromEuler({y, x, 0.0f});
    // With pitch 30 and distance 10 the camera sits 8.66 behind the centre and 5 above it.
    const glm::vec3 wanted = car.transform().position() + glm::vec3(0, yOffset, 0) + r * glm::vec3(0, 0, -distance);
    const glm::vec3 now = transform().position();
    transform().setPosition(now + (wanted - now) * std::clamp(cameraSpeed, 0.0f, 1.0f));
    transform().setRotation(r);
}

void cameraLerp::follow(GameObject& car) {
    const float dt = float(Time::deltaTime());
    const Transform& t = car.transform();
    const float wantedHeight = t.position().y + height;
    const float heading = cameras::lerpAngle(transform().eulerYaw(), t.eulerYaw(), rotationDamping * dt);
    const float camHeight = transform().position().y;
    // The heading vector is level, so the horizontal distance stays exact while the height lags.
    glm::vec3 position = t.position() - aroundUp(heading, glm::vec3(0, 0, 1)) * distance;
    position.y = camHeight + (wantedHeight - camHeight) * std::clamp(heightDamping * dt, 0.0f, 1.0f);
    transform().setPosition(position);
}

// Without a wheel this is 0, so drags count.
float cameraLerp::steeringInput() const {
    GameObject* steer = mySteer.get();
    SteeringWheel* wheel = steer ? steer->getComponent<SteeringWheel>() : nullptr;
    return wheel ? wheel->input() : 0.0f;
}
