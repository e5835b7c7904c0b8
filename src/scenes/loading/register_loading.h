#pragma once
// The scenes of this folder, registered by the scenes umbrella, and the loading screen's own
// behaviour class, registered once at start-up.

namespace platform {
class Engine;
}

namespace scenes::loading {

/// Registers every scene of this folder on `engine`.
void registerScenes(platform::Engine& engine);
/// Registers the classes of this folder's scenes in the class registry; idempotent.
void registerClasses();

}  // namespace scenes::loading
