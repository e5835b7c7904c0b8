#pragma once
// Driver commands that act as a player's fingers and keys:
//   click PATH                      tap the UI control at the object path (names joined by '/')
//   touch down|move|up ID X Y       a raw touch; X, Y in screen pixels from the top-left
//   key down|up|press NAME          a key ("left", "space", "escape", "a", ...); press = down,
//                                   one frame, up
// They need the engine's input and UI modules (the game's setup installs both).

namespace platform {

class ScenarioRunner;

void addUiCommands(ScenarioRunner& runner);

}  // namespace platform
