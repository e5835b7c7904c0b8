#pragma once
// The menu scene "Main Menu": the showroom stage with the car on show, the menu controller and
// its screens and panels.

namespace platform {
class Engine;
}

namespace scenes {

/// Registers the scene "Main Menu" on `engine`.
void registerMenuScene(platform::Engine& engine);

}  // namespace scenes
