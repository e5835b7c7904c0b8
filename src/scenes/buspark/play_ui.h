#pragma once
// The play scene's whole UI: the driving controls and dashboard, the in-level HUD, the pause and
// result panels, the completion overlays, the reward offers, the watch-ads offer with its
// companions, the native-ad card and the loading screen. Everything is wired to the play-scene
// controller by member, each resolved to its registered operation while the scene is built.

class GameManager;
class SmoothFollow;

namespace platform {
class Engine;
}

namespace scenes {

/// Creates the play scene's canvases and sets every UI field of `gm`. Only the HUD and the
/// driving controls start switched on. `camera` (may be null) gets the camera-view button; without
/// it the button toggles whichever follow camera runs the scene when tapped. With `camera` the HUD
/// also gets the look-around view beside it.
void buildPlayUi(platform::Engine& e, GameManager& gm, SmoothFollow* camera);

}  // namespace scenes
