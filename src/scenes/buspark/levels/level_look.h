#pragma once
// How a level looks in each mode: the city is asphalt between brick and stone blocks with
// yellow bays; the modern mode is a pale concrete deck over water with glass towers and cyan
// paint. The builder takes every colour from here.

#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "content/levels/level_data.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh_data.h"
#include "scenes/kit/mesh_child.h"

namespace scenes {

/// Colours of one mode (sRGB 0..1).
struct LevelPalette {
    glm::vec4 ground, surround, kerb, paint, bayPaint, bayFill;
    glm::vec4 wall, barrierA, barrierB, cone, crate, liftDeck, gateArm, door;
    std::array<glm::vec4, 4> buildings;
    glm::vec4 windows;
    std::array<glm::vec4, 3> markerCycle;
    glm::vec4 raisePaint;
    glm::vec4 deck, pillar, rampStripe;  ///< upper floors: slab and ramp concrete, pillars, ramp stripes
    float surroundDrop;  ///< metres the surround lies below the ground (water sits lower)
};

/// The palette of `mode`.
const LevelPalette& paletteOf(LevelMode mode);


/// Places `object` on the ground point `at` (lifted `height` metres) facing `yaw` degrees.
void placeOnGround(platform::GameObject& object, glm::vec2 at, float yaw, float height = 0.0f);

/// The ground-plane transform for paint meshes: to (x, lift, z), turned by `yaw` degrees.
glm::mat4 groundMatrix(glm::vec2 at, float yaw, float lift = 0.0f);

}  // namespace scenes
