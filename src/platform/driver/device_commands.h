#pragma once
// Driver commands for the device and the car:
//   net none|carrier|lan            set the network reachability the game sees
//   app background|foreground       the app leaves or returns to the foreground (next frame)
//   drive THROTTLE STEER SECONDS    hold the car's pedal and steering (-1..1) for that long
//   autopilot [TIMEOUT]             drive the scene's route until a trigger tagged "finish" is
//                                   entered, or fail after TIMEOUT seconds (default 120)

namespace platform {

class ScenarioRunner;

void addDeviceCommands(ScenarioRunner& runner);

}  // namespace platform
