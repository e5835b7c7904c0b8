#pragma once
// The carpark command line.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace app {

/// Bounds of each side of --size, pixels.
inline constexpr int kMinSide = 64, kMaxSide = 8192;

struct CommandLine {
    bool help = false;
    bool headless = false;
    std::optional<std::string> script;   ///< a file, or "-" for standard input
    std::optional<std::string> scene;    ///< load this scene after the first one
    std::optional<std::string> dataDir;  ///< save store and logs
    std::optional<std::string> servicesFile;  ///< services settings over the shipped ones
    std::optional<uint64_t> seed;
    long frames = 600;                   ///< frames of a headless run without a script
    bool framesGiven = false;
    std::optional<std::string> screenshot;  ///< write the last frame of a headless run here
    bool offline = false;                ///< report no network
    bool fullscreen = false;
    /// Window, headless frame and screenshot size in pixels, each kMinSide..kMaxSide.
    std::optional<std::pair<int, int>> size;
    bool largestCar = false;             ///< print the number of the garage's largest car
    bool lintLevels = false;             ///< check every level file and exit
};

/// Parses argv; on a bad option returns nullopt and sets `error`.
std::optional<CommandLine> parseCommandLine(int argc, char** argv, std::string& error);
/// The --help text.
std::string usage();

}  // namespace app
