#pragma once
// Angle and vector rules the camera rigs share. Angles are degrees; interpolation factors are
// clamped to 0..1 wherever they are used.

#include <glm/glm.hpp>

namespace cameras {

/// Moves `from` towards `to` by `t` (clamped to 0..1) along the shorter arc; the difference is
/// taken modulo 360 into -180..180, so a heading through the 0/360 seam never swings the long way.
float lerpAngle(float from, float to, float t);

/// Wraps `angle` once by 360 towards -360..360 (below -360 adds 360, then above 360 subtracts
/// 360) and clamps it to [min, max]: the pitch rule of the drag orbits.
float ClampAngle(float angle, float min, float max);

/// `v` turned by `degrees` about the world up axis.
glm::vec3 aroundUp(float degrees, glm::vec3 v);

/// Spherical interpolation of two vectors from the origin: the direction turns by `t` (clamped
/// to 0..1) of the angle between them and the length moves linearly. Always finite: with a zero
/// vector there is no direction to turn, so the result moves in a straight line; two opposite
/// directions turn over the top, towards the world up axis (towards +x when they lie along up).
glm::vec3 slerpVectors(glm::vec3 from, glm::vec3 to, float t);

}  // namespace cameras
