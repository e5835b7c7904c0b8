#pragma once
// Conversions between the API's glm values and Bullet's (private to the physics folder).

#include <LinearMath/btTransform.h>

#include "platform/physics/physics_types.h"

namespace platform {

inline btVector3 toBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform toBt(const Pose& p) {
    return btTransform(toBt(glm::normalize(p.rotation)), toBt(p.position));
}

inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat toGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline Pose toPose(const btTransform& t) {
    return {toGlm(t.getOrigin()), toGlm(t.getRotation())};
}

}  // namespace platform
