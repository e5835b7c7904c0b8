#pragma once
// The scenes of this folder, registered by the scenes umbrella, and their behaviour classes (the
// test yard's car and triggers, the UI demo's controller, the sandbox counter), registered once
// at start-up.

namespace platform {
class Engine;
}

namespace scenes::debug {

/// Registers every scene of this folder on `engine`.
void registerScenes(platform::Engine& engine);
/// Registers the classes of this folder's scenes in the class registry; idempotent.
void registerClasses();

}  // namespace scenes::debug
