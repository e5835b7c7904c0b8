#pragma once
// The scenes of this folder, registered by the scenes umbrella, and the play scene's own
// behaviour classes (its UI helpers), registered once at start-up.

namespace platform {
class Engine;
}

namespace scenes::buspark {

/// Registers every scene of this folder on `engine`.
void registerScenes(platform::Engine& engine);
/// Registers the classes of this folder's scenes in the class registry; idempotent.
void registerClasses();

}  // namespace scenes::buspark
