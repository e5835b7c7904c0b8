// carpark: the game binary. Reads the command line, sets up the app over its data folder and
// plays it in a window, or runs it headless (fixed frame time): for a number of frames, a
// scenario script, or a screenshot.

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <tuple>

#include "app/car_info.h"
#include "app/command_line.h"
#include "app/instance_lock.h"
#include "content/levels/level_lint.h"
#include "platform/core/temp_folder.h"
#include "platform/driver/ads_commands.h"
#include "platform/driver/analytics_commands.h"
#include "platform/driver/consent_commands.h"
#include "platform/driver/device_commands.h"
#include "platform/driver/http_commands.h"
#include "platform/driver/remote_commands.h"
#include "platform/driver/scenario.h"
#include "platform/driver/screenshot_command.h"
#include "platform/driver/ui_commands.h"
#include "platform/host/app_host.h"
#include "platform/host/runtime.h"
#include "platform/host/window_loop.h"
#include "progress/keys.h"
#include "scenes/game_scenes.h"

namespace {

// A variable that is set but empty counts as unset, so DISPLAY="" with no WAYLAND_DISPLAY gives a
// headless run.
bool haveDisplay() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(var); v && *v) return true;
    return false;
}

// Adds the command groups to a runner before it reads the script, from standard input when the
// name is "-". The return value becomes the exit status of the program, with 2 for a script that
// cannot be opened. The runtime must already exist, since several groups work on objects it hands
// out.
int runScript(platform::AppHost& host, platform::Runtime& runtime, const std::string& file) {
    platform::ScenarioRunner runner(host, std::cout);
    platform::addUiCommands(runner);
    platform::addDeviceCommands(runner);
    platform::addAnalyticsCommands(runner);
    platform::addRemoteCommands(runner, runtime.remoteScript());
    platform::addHttpCommands(runner);
    platform::addConsentCommands(runner, runtime.consentScript());
    platform::addAdsCommands(runner, runtime.adsScript(), runtime.adJournal());
    platform::addScreenshotCommand(runner, runtime);
    if (file == "-") return runner.run(std::cin, "<stdin>");
    std::ifstream in(file);
    if (!in) {
        std::cerr << "cannot read the script " << file << "\n";
        return 2;
    }
    return runner.run(in, file);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto cl = app::parseCommandLine(argc, argv, error);
    if (!cl) {
        std::cerr << "carpark: " << error << "\n";
        return 2;
    }
    if (cl->help) {
        std::cout << app::usage();
        return 0;
    }
    // Both reports return before the data folder is chosen or locked, so they also work while a
    // game is running.
    if (cl->lintLevels) return scenes::printLevelLint(platform::Runtime::defaultAssetsDir() / "levels", std::cout);
    if (cl->largestCar) return app::printLargestCar(platform::Runtime::defaultAssetsDir(), std::cout);
    bool window = !cl->headless && haveDisplay();
    // Without a window SDL gets its dummy audio driver, so no sound device is needed. A driver
    // already named in the environment is kept. This has to come before the runtime is built.
    if (!window && !std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);

    // A scenario's data folder is removed again when the run ends.
    std::optional<platform::TempFolder> temp;
    platform::HostOptions options;
    // A folder given on the command line wins even for a script, and is then kept after the run.
    if (cl->dataDir) {
        options.dataDir = *cl->dataDir;
    } else if (cl->script) {
        // temp is declared before the lock and the host, so it is destroyed after them and the
        // folder outlives both.
        temp.emplace("carpark-run");
        if (temp->path().empty()) {
            std::cerr << "carpark: cannot create a temporary data folder\n";
            return 2;
        }
        options.dataDir = temp->path();
    } else {
        options.dataDir = platform::AppHost::defaultDataDir();
    }
    // Before anything opens the saves: a second game on them would write over the first one's.
    app::InstanceLock lock;
    std::string lockProblem;
    // Only a folder held by another process ends the run. Where no lock can be made the game warns
    // and goes on, so a read-only folder does not stop it.
    switch (lock.acquire(options.dataDir, lockProblem)) {
        case app::InstanceLock::Outcome::HeldByOther:
            std::cerr << "carpark: another instance of the game is running on the data folder "
                      << options.dataDir.string() << "; close it first\n";
            return 1;
        case app::InstanceLock::Outcome::Unlockable:
            std::cerr << "carpark: " << lockProblem << "; starting without the single-instance lock\n";
            break;
        case app::InstanceLock::Outcome::Held:
            break;
    }
    options.firstScene = scenes::firstScene();
    // Without a seed on the command line each run starts from seed 1, not from a random one.
    options.seed = cl->seed.value_or(1);

    platform::RuntimeOptions rt;
    rt.assetsDir = platform::Runtime::defaultAssetsDir();
    rt.window = window;
    rt.windowOptions.fullscreen = cl->fullscreen;
    // The first number of the pair is the width: a size of (1280, 720) gives width 1280 and height
    // 720.
    if (cl->size) std::tie(rt.windowOptions.width, rt.windowOptions.height) = *cl->size;
    rt.offline = cl->offline;
    rt.dataDir = options.dataDir;
    if (cl->servicesFile) {
        if (!std::filesystem::is_regular_file(*cl->servicesFile)) {
            std::cerr << "carpark: cannot read the services file " << *cl->servicesFile << "\n";
            return 2;
        }
        rt.servicesFile = *cl->servicesFile;
    }

    int status = 0;
    // The host's callback uses the runtime, and the runtime needs the host's log, so neither can
    // be complete first. The callback therefore captures this still empty pointer by reference,
    // and it must not run before the pointer is filled below.
    std::unique_ptr<platform::Runtime> runtime;
    scenes::registerClasses();
    platform::AppHost host(options, [&](platform::Engine& e) {
        runtime->install(e);
        scenes::registerScenes(e);
    });
    runtime = std::make_unique<platform::Runtime>(host.log(), rt);
    if (cl->scene) {
        // Check the name on an engine that builds nothing, before anything runs.
        platform::Log quiet(false);
        platform::Engine names(quiet);
        scenes::registerScenes(names);
        if (!names.hasScene(*cl->scene)) {
            std::cerr << "carpark: no scene named \"" << *cl->scene << "\"\n";
            return 2;
        }
    }
    if (cl->scene == "buspark") {
        // Until the menu hands a level over, the command line picks the first one: city 1, car 1.
        platform::KeyValueStore& store = host.store();
        // Only missing keys are filled, so saved choices stay: with level 7 stored and no car, the
        // run gets level 7 and car 1.
        if (!store.hasKey(progress::kModeName)) store.setString(progress::kModeName, progress::kModeCity);
        if (!store.hasKey(progress::kLevelNo)) store.setInt(progress::kLevelNo, 1);
        if (!store.hasKey(progress::kCarNo)) store.setInt(progress::kCarNo, 1);
    }
    // The first match wins: a script goes before a screenshot, and a screenshot before the window.
    // A window run whose runtime has no graphics falls through to the headless loop.
    if (cl->script) {
        status = runScript(host, *runtime, *cl->script);
    } else if (cl->screenshot) {
        status = platform::runScreenshot(host, *runtime, cl->scene, cl->frames, *cl->screenshot);
    } else if (window && runtime->graphics()) {
        status = platform::runWindow(host, *runtime, cl->scene);
    } else {
        host.start(cl->scene);
        // The step is fixed, so game time depends on the frame count alone: 600 frames are 10
        // seconds, however fast they run.
        for (long i = 0; i < cl->frames; ++i) host.engine().runFrame(1.0 / 60.0);
        host.log().info("ran " + std::to_string(cl->frames) + " frames headless in scene \"" +
                        host.engine().activeSceneName() + "\"");
    }
    // The host stops while the runtime still exists, and the runtime goes before the host whose
    // log it was given.
    host.stop();
    runtime.reset();
    return status;
}
