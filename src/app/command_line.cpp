/*
 * Turns argv into a CommandLine in one pass from left to right, and holds the help text. An option
 * either sets a flag or takes the next argument through the value helper; the first bad one fills
 * error and ends the parse with nullopt. What one option implies for another is settled after the
 * loop, so their order does not matter. When an option is repeated, its last value stands.
 */
#include "app/command_line.h"

#include <charconv>

namespace app {

namespace {
// True only when the number takes up the whole string: "12x" stops at the x and fails, as do an
// empty string, a leading space or plus sign, and a value outside T's range. After "12x" out
// already holds 12, so it may be used only on true.
template <class T>
bool parseWhole(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::optional<CommandLine> parseCommandLine(int argc, char** argv, std::string& error) {
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument whatever it looks like: "--script --headless" reads "--headless"
        // as the file name, and a lone "-" passes. Advancing i here keeps the loop from reading
        // the value as an option.
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on, so a bad option after --help still gives an error.
            cl.help = true;
        } else if (arg == "--headless") {
            cl.headless = true;
        } else if (arg == "--script") {
            // The test is on the optional, not on the text: nullopt means value has already set
            // error, while an empty argument counts as given.
            if (!(cl.script = value("--script"))) return std::nullopt;
        } else if (arg == "--scene") {
            if (!(cl.scene = value("--scene"))) return std::nullopt;
        } else if (arg == "--data-dir") {
            if (!(cl.dataDir = value("--data-dir"))) return std::nullopt;
        } else if (arg == "--services") {
            if (!(cl.servicesFile = value("--services"))) return std::nullopt;
        } else if (arg == "--seed") {
            auto v = value("--seed");
            // Being unsigned, it makes parseWhole refuse "-1"; the full 64-bit range is accepted.
            uint64_t seed = 0;
            if (!v) return std::nullopt;
            if (!parseWhole(*v, seed)) {
                error = "--seed needs a whole number, not \"" + *v + "\"";
                return std::nullopt;
            }
            cl.seed = seed;
        } else if (arg == "--frames") {
            auto v = value("--frames");
            if (!v) return std::nullopt;
            if (!parseWhole(*v, cl.frames) || cl.frames < 1) {
                error = "--frames needs a whole number >= 1, not \"" + *v + "\"";
                return std::nullopt;
            }
            // Remembered apart from the number, so that an explicit "--frames 600" differs from
            // the default when --screenshot is given.
            cl.framesGiven = true;
        } else if (arg == "--screenshot") {
            if (!(cl.screenshot = value("--screenshot"))) return std::nullopt;
        } else if (arg == "--offline") {
            cl.offline = true;
        } else if (arg == "--largest-car") {
            cl.largestCar = true;
        } else if (arg == "--lint-levels") {
            cl.lintLevels = true;
        } else if (arg == "--fullscreen") {
            cl.fullscreen = true;
        } else if (arg == "--size") {
            auto v = value("--size");
            if (!v) return std::nullopt;
            const size_t x = v->find('x');
            int w = 0, h = 0;
            // The npos test must come first: npos + 1 wraps to 0, and the whole string would be
            // read as the height. "1280x720" splits at index 4 into 1280 and 720; "1280x720x2"
            // fails because "720x2" is not a whole number.
            if (x == std::string::npos || !parseWhole(v->substr(0, x), w) || !parseWhole(v->substr(x + 1), h) ||
                w < kMinSide || h < kMinSide || w > kMaxSide || h > kMaxSide) {
                error = "--size needs WIDTHxHEIGHT, each " + std::to_string(kMinSide) + " to " + std::to_string(kMaxSide) +
                        " pixels, not \"" + *v + "\"";
                return std::nullopt;
            }
            cl.size = {w, h};
        } else {
            error = "unknown option \"" + arg + "\" (see --help)";
            return std::nullopt;
        }
    }
    // Either option implies a headless run, whether or not --headless was given.
    if (cl.script || cl.screenshot) cl.headless = true;
    // "--screenshot a.png" alone gives 60 frames; with "--frames 5" before or after it, 5 stays.
    if (cl.screenshot && !cl.framesGiven) cl.frames = 60;
    return cl;
}

// The numbers in the text are typed by hand: 600 repeats the default in CommandLine and 60 the one
// set in parseCommandLine, so a change there needs one here.
std::string usage() {
    return R"(carpark: a car-parking game

Usage: carpark [options]

  --headless          run without a window, with a fixed frame time of 1/60 s
                      (the default when there is no display)
  --frames N          frames to run headless when no script is given (default 600;
                      60 with --screenshot)
  --screenshot FILE   run headless, render the last frame offscreen and write it as PNG
  --fullscreen        start the window in fullscreen (F11 toggles it while playing)
  --size WxH          window size in pixels, and the size of headless frames and
                      screenshots (default 1280x720)
  --offline           the game sees no network connection
  --largest-car       print the number of the garage's largest car and exit
  --lint-levels       check every level file of the assets (the folder CARPARK_ASSETS
                      names, else the built-in one): print each problem and a summary;
                      exit 0 when all 60 levels are there and clean, 1 otherwise
  --script FILE       run a scenario (FILE, or - for standard input) headless and exit
                      with its result: 0 all expectations held, 1 some failed, 2 bad script
  --scene NAME        start the app, then load the scene NAME
  --data-dir DIR      where the save store and the log live (default: $XDG_DATA_HOME/carpark,
                      else ~/.local/share/carpark; a script run uses a fresh temporary folder)
  --services FILE     services settings (remote-settings backend, its address and token),
                      applied over assets/services/services.json and DIR/services.json
  --seed N            seed of the random numbers (default 1)
  --help              this text
)";
}

}  // namespace app
