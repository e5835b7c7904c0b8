#pragma once
// "Loading", the game's first scene: the title, a progress bar that follows the loading work,
// a tip, and the tap-to-start control the loading controller shows when its time is up. It makes
// the controllers that live for the whole run; built again, their second copies remove themselves.

namespace platform {
class Engine;
}

namespace scenes::loading {

/// The loading screen's scene name, which the native-ad handler also expects.
inline constexpr const char* kSceneName = "Loading";
/// The scene the tap loads.
inline constexpr const char* kNextScene = "Main Menu";

/// Registers the loading scene on `engine`.
void registerLoadingScene(platform::Engine& engine);

}  // namespace scenes::loading
