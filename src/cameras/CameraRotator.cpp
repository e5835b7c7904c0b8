/*
 * Scales the turn by the frame time, so at 60 frames a second each tick swings a third of a
 * degree.
 */
#include "cameras/CameraRotator.h"

#include "platform/core/engine.h"

using namespace platform;

namespace {
constexpr float kDegreesPerSecond = 20.0f;
}

void CameraRotator::onTick() {
    GameObject* centre = target.get();
    if (!centre) return;
    transform().rotateAround(centre->transform().position(), glm::vec3(0, 1, 0),
                             float(Time::deltaTime()) * kDegreesPerSecond);
}
