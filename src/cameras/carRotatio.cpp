/*
 * Multiplies a small yaw onto the right of the local rotation each tick, so a tilted object turns
 * about its own axis, not the world's.
 */
#include "cameras/carRotatio.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.h"

using namespace platform;

void carRotatio::onTick() {
    Transform& t = transform();
    const float degrees = float(Time::deltaTime()) * speed;
    t.setLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
}
