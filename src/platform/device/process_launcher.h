#pragma once
// Starting another program from the game (today only the desktop's URL opener). Callers take a
// Launcher so tests can stand in for the real spawn and see the exact argument vector.

#include <functional>
#include <string>
#include <vector>

namespace platform {

/// What a launcher reports: started, or why not.
struct LaunchResult {
    bool started = false;
    std::string error;  ///< empty when started
};

/// Starts a program. argv[0] is the program, looked up on PATH; every element is one argument,
/// passed as is. Must not wait for the program to finish.
using Launcher = std::function<LaunchResult(const std::vector<std::string>& argv)>;

/// The real launcher: posix_spawnp (no shell), stdin from /dev/null, descriptors above 2 closed,
/// the child reaped on a background thread so none is left a zombie.
LaunchResult spawnProcess(const std::vector<std::string>& argv);

}  // namespace platform
