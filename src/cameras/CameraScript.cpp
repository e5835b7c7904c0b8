/*
 * Splits the input between two objects each frame: the rigid body found at start takes movement
 * and yaw, and the separate camera takes pitch. The cursor state is settled last and is not
 * consulted by the other steps, so moving and looking go on while the cursor is free.
 */
#include "cameras/CameraScript.h"

#include "cameras/rig_support.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"

using namespace platform;

namespace {
// Movement and turns shorter than this count as none.
constexpr float kStill = 0.00001f;
}  // namespace

void CameraScript::onStart() { m_Rigid = gameObject().getComponent<Rigidbody>(); }

void CameraScript::onTick() {
    moveAndTurn();
    tilt();
    updateCursor();
}

void CameraScript::moveAndTurn() {
    const glm::vec3 moveHorizontal = transform().right() * Input::GetAxis("Horizontal");
    const glm::vec3 moveVertical = transform().forward() * Input::GetAxis("Vertical");
    const glm::vec3 sum = moveHorizontal + moveVertical;
    // The length is tested first because a zero vector cannot be normalized. Both axes at 1 sum to
    // a length of 1.41, which is brought back to 1 before scaling; a half-pressed axis also gives
    // full speed.
    const glm::vec3 velocity = glm::length(sum) > kStill ? glm::normalize(sum) * speed : glm::vec3(0.0f);
    const glm::vec3 rotation = glm::vec3(0, Input::GetAxis("Mouse X"), 0) * m_lookSensitivity;
    Rigidbody* body = m_Rigid.get();
    if (!body) return;
    if (glm::length(velocity) >= kStill) body->movePosition(transform().position() + velocity * float(Time::fixedDeltaTime()));
    // Multiplying on the right turns the body about its own up axis.
    if (glm::length(rotation) >= kStill) body->moveRotation(transform().rotation() * Transform::fromEuler(rotation));
}

void CameraScript::tilt() {
    SceneCamera* camera = m_Camera.get();
    if (!camera) return;
    // Mouse up tilts the view up: a negative pitch about the camera's own right axis. Not clamped.
    const glm::vec3 tilt = glm::vec3(Input::GetAxis("Mouse Y"), 0, 0) * m_lookSensitivity;
    Transform& t = camera->transform();
    t.setLocalRotation(t.localRotation() * Transform::fromEuler(-tilt));
}

void CameraScript::updateCursor() {
    if (Input::GetKeyUp("escape")) {
        m_cursorIsLocked = false;
    } else if (cameras::primaryReleased()) {
        m_cursorIsLocked = true;
    }
    Screen::lockCursor(m_cursorIsLocked);
    Screen::showCursor(!m_cursorIsLocked);
}
