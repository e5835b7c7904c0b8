#pragma once
// What the loading screen does while the player waits: the steps that make the later scenes
// quick to start (the 3D renderer's shaders, the game's sounds, the car catalogue, every level
// file), one step a frame, each with the words the screen shows while it runs.

#include <functional>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace scenes::loading {

struct WorkStep {
    std::string caption;       ///< what the player reads while the step runs
    std::function<void()> run;  ///< fills a process-wide cache; safe to run again
};

/// The steps, in order, for the run on `engine` (which must outlive them).
std::vector<WorkStep> loadingWork(platform::Engine& engine);

}  // namespace scenes::loading
