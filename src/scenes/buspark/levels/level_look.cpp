/*
 * Holds the two colour sets a level can be built with and the two helpers that turn a flat
 * position and a yaw into a placement. Builders fetch a palette once through paletteOf and pass it
 * along. Both helpers share one convention, in which the vec2's y becomes world z and yaw turns
 * about +y. An object and the paint given the same pose therefore line up.
 */
#include "scenes/buspark/levels/level_look.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/scene_render.h"

namespace scenes {

using namespace platform;

namespace {

// Designated initialisers must follow the order of the fields in LevelPalette. The first entry of
// each array names glm::vec4 so that its braces are not taken for the array's own.
const LevelPalette kCity{
    .ground = {0.29f, 0.3f, 0.33f, 1},
    .surround = {0.6f, 0.58f, 0.54f, 1},
    .kerb = {0.78f, 0.76f, 0.72f, 1},
    .paint = {0.94f, 0.94f, 0.9f, 1},
    .bayPaint = {0.98f, 0.8f, 0.18f, 1},
    .bayFill = {0.98f, 0.8f, 0.18f, 0.28f},
    .wall = {0.72f, 0.7f, 0.66f, 1},
    .barrierA = {0.86f, 0.16f, 0.14f, 1},
    .barrierB = {0.95f, 0.95f, 0.93f, 1},
    .cone = {1.0f, 0.45f, 0.06f, 1},
    .crate = {0.7f, 0.5f, 0.28f, 1},
    .liftDeck = {0.95f, 0.74f, 0.12f, 1},
    .gateArm = {0.9f, 0.18f, 0.16f, 1},
    .door = {0.62f, 0.64f, 0.66f, 1},
    .buildings = {glm::vec4{0.66f, 0.36f, 0.28f, 1}, {0.82f, 0.74f, 0.6f, 1}, {0.55f, 0.52f, 0.5f, 1},
                  {0.74f, 0.5f, 0.36f, 1}},
    .windows = {0.2f, 0.26f, 0.34f, 1},
    // Markers glow through as a wash over the asphalt, never as a solid patch.
    .markerCycle = {glm::vec4{0.96f, 0.86f, 0.52f, 0.45f}, {0.94f, 0.7f, 0.55f, 0.45f}, {0.95f, 0.95f, 0.9f, 0.45f}},
    .raisePaint = {0.95f, 0.55f, 0.1f, 1},
    .deck = {0.5f, 0.5f, 0.52f, 1},
    .pillar = {0.62f, 0.6f, 0.57f, 1},
    .rampStripe = {0.98f, 0.8f, 0.18f, 1},
    .surroundDrop = 0.02f,
};

// The larger surroundDrop leaves 0.6 m of the slab's side in view above the surround.
const LevelPalette kModern{
    .ground = {0.66f, 0.68f, 0.7f, 1},
    .surround = {0.12f, 0.42f, 0.6f, 1},
    .kerb = {0.88f, 0.9f, 0.92f, 1},
    .paint = {0.25f, 0.82f, 0.95f, 1},
    .bayPaint = {0.55f, 0.95f, 0.3f, 1},
    .bayFill = {0.55f, 0.95f, 0.3f, 0.3f},
    .wall = {0.93f, 0.94f, 0.95f, 1},
    .barrierA = {0.98f, 0.82f, 0.1f, 1},
    .barrierB = {0.15f, 0.15f, 0.17f, 1},
    .cone = {0.98f, 0.35f, 0.55f, 1},
    .crate = {0.3f, 0.58f, 0.85f, 1},
    .liftDeck = {0.3f, 0.8f, 0.9f, 1},
    .gateArm = {0.98f, 0.82f, 0.1f, 1},
    .door = {0.85f, 0.88f, 0.92f, 1},
    .buildings = {glm::vec4{0.55f, 0.7f, 0.82f, 1}, {0.9f, 0.92f, 0.94f, 1}, {0.38f, 0.5f, 0.62f, 1},
                  {0.7f, 0.8f, 0.86f, 1}},
    .windows = {0.12f, 0.3f, 0.45f, 1},
    .markerCycle = {glm::vec4{0.45f, 0.78f, 0.9f, 0.5f}, {0.62f, 0.6f, 0.9f, 0.5f}, {0.6f, 0.86f, 0.55f, 0.5f}},
    .raisePaint = {0.55f, 0.62f, 0.86f, 1},
    .deck = {0.76f, 0.77f, 0.78f, 1},
    .pillar = {0.58f, 0.62f, 0.66f, 1},
    .rampStripe = {0.98f, 0.82f, 0.1f, 1},
    .surroundDrop = 0.6f,
};

}  // namespace

// Any mode other than City gets the modern palette. The reference is to a constant with static
// lifetime, so callers may keep it.
const LevelPalette& paletteOf(LevelMode mode) { return mode == LevelMode::City ? kCity : kModern; }

void placeOnGround(GameObject& object, glm::vec2 at, float yaw, float height) {
    object.transform().setLocalPosition({at.x, height, at.y});
    object.transform().setLocalEulerAngles({0, yaw, 0});
}

// Turns about the mesh's own origin first and moves it afterwards. At yaw 0 the mesh's +z stays
// +z; at yaw 90 it points along +x.
glm::mat4 groundMatrix(glm::vec2 at, float yaw, float lift) {
    return glm::rotate(glm::translate(glm::mat4(1.0f), {at.x, lift, at.y}), glm::radians(yaw), {0, 1, 0});
}

}  // namespace scenes
