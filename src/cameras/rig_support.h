#pragma once
// What the camera rigs ask of the scene and of the frame's input: the player's car by its tag,
// whether a rig's object carries a camera, whether the pointer is over the UI, and whether the
// primary button went up this frame.

#include "platform/core/game_object.h"

namespace cameras {

/// The first active object tagged "Player" (the player's car), or an empty handle.
platform::Handle<platform::GameObject> findPlayer();

/// Whether `object` carries a camera component.
bool carriesCamera(const platform::GameObject& object);

/// Whether the pointer is over a UI element: a finger that is down (the last one when there are
/// several), else the mouse. False when the scene has no UI system.
bool pointerOverUi();

/// Whether the primary button (or the last finger) went up this frame.
bool primaryReleased();

}  // namespace cameras
