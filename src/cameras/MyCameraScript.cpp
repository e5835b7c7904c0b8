/*
 * Measures an offset from the followed object at start, then eases the camera towards object plus
 * offset in each tick.
 */
#include "cameras/MyCameraScript.h"

#include "cameras/camera_math.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"

using namespace platform;

void MyCameraScript::onStart() {
    if (GameObject* player = PlayerTransform.get())
        _Cameraoffset = transform().position() - player->transform().position();
}

void MyCameraScript::onTick() {
    GameObject* player = PlayerTransform.get();
    if (!player) return;
    const glm::vec3 at = player->transform().position();
    // The swing is stored in the offset, so drags add up over frames and the camera eases after
    // them.
    if (RotateAroundPlayer) _Cameraoffset = cameras::aroundUp(Input::GetAxis("Mouse X") * RotationSpeed, _Cameraoffset);
    transform().setPosition(cameras::slerpVectors(transform().position(), at + _Cameraoffset, SmoothFactor));
    if (LookAtPlayer || RotateAroundPlayer) transform().lookAt(at);
}
