/*
 * Copies components one by one, with no change of axes or units; poses are converted through the
 * vector and rotation overloads.
 */
#pragma once
// Private to the vehicle folder: conversions between Bullet's and glm's vectors and rotations.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/vehicle/vehicle_geometry.h"

namespace platform {

inline btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
// glm's constructor takes w first while Bullet's takes it last; mixing them up would yield a
// different rotation.
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform toBt(const VehiclePose& p) { return btTransform(toBt(p.rotation), toBt(p.position)); }
inline VehiclePose toPose(const btTransform& t) { return {toGlm(t.getOrigin()), toGlm(t.getRotation())}; }

}  // namespace platform
