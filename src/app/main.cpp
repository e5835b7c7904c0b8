// carpark: the game binary. Reads the command line, sets up the app over its data folder and
// runs it headless (fixed frame time) or a scenario script.

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/command_line.h"
#include "platform/driver/app_host.h"
#include "platform/driver/scenario.h"
#include "scenes/game_scenes.h"

namespace {

/// A temporary data folder that is removed again when the run ends.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "carpark-run-XXXXXX").string();
        if (char* made = mkdtemp(tmpl.data())) path = made;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

int runScript(platform::AppHost& host, const std::string& file) {
    platform::ScenarioRunner runner(host, std::cout);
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

    std::optional<TempDir> temp;
    platform::HostOptions options;
    if (cl->dataDir) {
        options.dataDir = *cl->dataDir;
    } else if (cl->script) {
        temp.emplace();
        if (temp->path.empty()) {
            std::cerr << "carpark: cannot create a temporary data folder\n";
            return 2;
        }
        options.dataDir = temp->path;
    } else {
        options.dataDir = platform::AppHost::defaultDataDir();
    }
    options.firstScene = scenes::firstScene();
    options.seed = cl->seed.value_or(1);

    int status = 0;
    {
        platform::AppHost host(options, [](platform::Engine& e) { scenes::registerScenes(e); });
        if (cl->script) {
            status = runScript(host, *cl->script);
        } else {
            host.start(cl->scene);
            if (cl->scene && !host.engine().hasScene(*cl->scene)) status = 2;
            for (long i = 0; i < cl->frames && status == 0; ++i) host.engine().runFrame(1.0 / 60.0);
            if (status == 0)
                host.log().info("ran " + std::to_string(cl->frames) + " frames headless in scene \"" +
                                host.engine().activeSceneName() + "\"");
        }
    }
    return status;
}
