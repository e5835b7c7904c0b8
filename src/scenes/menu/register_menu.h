#pragma once
// The menu scene, registered by the scenes umbrella, and the menu scene's own UI behaviour.

namespace platform {
class Engine;
}

namespace scenes::menu {

/// Registers "Main Menu" on `engine`.
void registerScenes(platform::Engine& engine);
/// Registers the classes of this folder's scene in the class registry; idempotent.
void registerClasses();

}  // namespace scenes::menu
