#pragma once
// The scenes of this folder, registered by the scenes umbrella.

namespace platform {
class Engine;
}

namespace scenes::debug {

/// Registers every scene of this folder on `engine`.
void registerScenes(platform::Engine& engine);

}  // namespace scenes::debug
