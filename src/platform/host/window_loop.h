#pragma once
// The two graphical ways to run the app: in a window with a real-clock frame loop (SDL events
// become the engine's input), or headless for a fixed number of frames ending in a screenshot.

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class AppHost;
class Runtime;

/// Plays in the runtime's window until it is closed or the game quits; returns the exit status.
int runWindow(AppHost& host, Runtime& runtime, const std::optional<std::string>& scene);
/// Starts the app, runs `frames` frames of 1/60 s headless, renders the last one offscreen and
/// writes it to `file` as PNG; returns the exit status (non-zero with an error line on failure).
int runScreenshot(AppHost& host, Runtime& runtime, const std::optional<std::string>& scene, long frames,
                  const std::filesystem::path& file);

}  // namespace platform
