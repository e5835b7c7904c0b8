#pragma once
// "buspark", the play scene: every level of both modes (all off but the chosen one), their spawn
// points, the car templates with the level rules, the follow camera, the sounds, the celebration
// and the whole in-level UI, wired to the play-scene controller.

namespace platform {
class Engine;
}

namespace scenes {

/// Registers the play scene on `engine`.
void registerPlayScene(platform::Engine& engine);

}  // namespace scenes
