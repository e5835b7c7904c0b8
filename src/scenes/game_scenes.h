#pragma once
// Every scene of the game, registered on a fresh engine, the scene an app start builds first, and
// the registration of every class the scenes use.

#include <string>

namespace platform {
class Engine;
}

namespace scenes {

/// The scene an app start builds first.
std::string firstScene();
/// Registers every class the game's objects use, each game folder through its own register
/// function; the app calls it once at start-up, before any scene is built. Idempotent.
void registerClasses();
/// Registers every scene on `engine` (the classes must be registered already).
void registerScenes(platform::Engine& engine);

}  // namespace scenes
