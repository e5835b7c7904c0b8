/*
 * Swings the camera round its target in the frame tick and turns it in place in the late tick.
 * Both wait for a target, which the sequence begun at start may supply only after its delay. That
 * sequence also sets x and y, the angles the late tick adds drags to.
 */
#include "cameras/CameraMove.h"

#include "cameras/camera_math.h"
#include "cameras/rig_support.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"

using namespace platform;

Routine CameraMove::chooseTarget() {
    const glm::vec3 angles = transform().eulerAngles();
    x = angles.y;
    y = angles.x;
    // Long enough for the level run to have placed the car.
    co_await waitGameSeconds(0.3);
    if (!isGarage) target = cameras::findPlayer();
    x = newXValue;
}

void CameraMove::onStart() { startSequence(chooseTarget()); }

void CameraMove::onTick() {
    GameObject* t = target.get();
    if (!t) return;
    const glm::vec3 centre = t->transform().position();
    transform().lookAt(centre);
    if (Input::GetMouseButton(0)) {
        transform().lookAt(centre);
        transform().rotateAround(centre, glm::vec3(0, 1, 0), Input::GetAxis("Mouse X") * speed);
    }
}

void CameraMove::onLateTick() {
    if (!canDrag || !target || !cameras::carriesCamera(gameObject())) return;
    if (Input::touchCount() == 1) {
        const Touch t = Input::GetTouch(0);
        if (t.phase == TouchPhase::Moved && !cameras::pointerOverUi()) {
            // A move of 10 pixels at xSpeed 175 adds 10 * 175 * 0.02 = 35 degrees.
            x += t.deltaPosition.x * xSpeed * 0.02f;
            y -= t.deltaPosition.y * ySpeed * 0.02f;
        }
    }
    if (Input::touchCount() == 2) {
        x += Input::GetAxis("Mouse X") * xSpeed * 0.02f;
        y -= Input::GetAxis("Mouse Y") * ySpeed * 0.02f;
    }
    y = cameras::ClampAngle(y, float(yMinLimit), float(yMaxLimit));
    // Replaces the rotation the frame tick set with lookAt, even in frames without a drag.
    transform().setRotation(Transform::fromEuler({y, x, 0.0f}));
}
