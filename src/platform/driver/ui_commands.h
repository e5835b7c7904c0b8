#pragma once
// Driver commands that act as a player's fingers, keys and gamepad:
//   click PATH                      tap the UI control at the object path (names joined by '/')
//   touch down|move|up ID X Y       a raw touch; X, Y in screen pixels from the top-left
//   key down|up|press NAME          a key ("left", "space", "escape", "a", ...); press = down,
//                                   one frame, up; a name no key has is a script error
//   pad button NAME down|up         a gamepad button as SDL names it ("a", "b", "start", "dpup", ...)
//   pad axis NAME VALUE             a gamepad axis as SDL names it, held at VALUE: "leftx", "lefty",
//                                   "rightx", "righty" -1..1; "lefttrigger", "righttrigger" 0..1
// Raw events go into the input module's queue, as a window's would, and count from the next
// frame. An unknown pad name or a value out of range is a script error. They need the engine's
// input and UI modules (the game's setup installs both).

namespace platform {

class ScenarioRunner;

void addUiCommands(ScenarioRunner& runner);

}  // namespace platform
