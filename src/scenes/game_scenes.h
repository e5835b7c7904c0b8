#pragma once
// Every scene of the game, registered on a fresh engine, and the scene an app start builds first.

#include <string>

namespace platform {
class Engine;
}

namespace scenes {

/// The scene an app start builds first.
std::string firstScene();
/// Registers every scene (and the behaviour classes they use) on `engine`.
void registerScenes(platform::Engine& engine);

}  // namespace scenes
