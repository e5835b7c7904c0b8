// Every scene of the game builds clean: no behaviour of an unregistered class and no control
// wired to an operation that is not registered, in any scene, every level and with every car.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/host/app_host.h"
#include "play/GameManager.h"
#include "progress/keys.h"
#include "scenes/game_scenes.h"

namespace {

using namespace platform;

/// An app start on a fresh data folder, without graphics or sound, with the game's scenes.
class GameApp {
public:
    GameApp() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "scene-build-XXXXXX").string();
        dir_ = mkdtemp(tmpl.data());
        HostOptions o;
        o.dataDir = dir_;
        o.firstScene = scenes::firstScene();
        o.echoLog = false;
        scenes::registerClasses();
        host_ = std::make_unique<AppHost>(o, [](Engine& e) { scenes::registerScenes(e); });
    }
    ~GameApp() {
        host_->stop();
        host_.reset();
        std::filesystem::remove_all(dir_);
    }
    AppHost& host() { return *host_; }

    /// Starts the app on `scene` and runs its first frames; returns the build errors logged,
    /// those of the first scene too.
    std::vector<std::string> buildErrorsOf(const std::string& scene) {
        host_->log().clear();
        host_->start(scene);
        for (int i = 0; i < 3; ++i) host_->engine().runFrame(1.0 / 60);
        EXPECT_EQ(host_->engine().activeSceneName(), scene);
        std::vector<std::string> errors;
        for (const LogLine& l : host_->log().lines())
            if (l.level == LogLevel::Error && l.text.starts_with("scene \"")) errors.push_back(l.text);
        return errors;
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<AppHost> host_;
};

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += "\n  " + l;
    return all;
}

TEST(SceneBuild, EverySceneBuildsWithoutErrors) {
    GameApp app;
    app.host().start();
    const std::vector<std::string> names = app.host().engine().sceneNames();
    ASSERT_GE(names.size(), 4u);
    for (const std::string& name : names) {
        const std::vector<std::string> errors = app.buildErrorsOf(name);
        EXPECT_TRUE(errors.empty()) << name << joined(errors);
    }
}

// One play-scene build makes every level of both modes (all off but the chosen one), so each start
// checks every level's objects; the starts differ in the mode, the level and the car put in it.
TEST(SceneBuild, ThePlaySceneBuildsWithoutErrorsWithEveryCar) {
    GameApp app;
    KeyValueStore& store = app.host().store();
    EXPECT_TRUE(app.buildErrorsOf("buspark").empty());
    ASSERT_TRUE(GameManager::instance);
    const int cars = int(GameManager::instance->cars.size());
    ASSERT_GT(cars, 1) << "the garage's catalogue did not load";
    for (int car = 1; car <= cars; ++car) {
        const std::string_view mode = car % 2 ? progress::kModeCity : progress::kModeModern;
        const int level = 1 + (car * 7) % progress::kLevelsPerMode;
        store.setString(progress::kModeName, mode);
        store.setInt(progress::kLevelNo, level);
        store.setInt(progress::kCarNo, car);
        const std::vector<std::string> errors = app.buildErrorsOf("buspark");
        EXPECT_TRUE(errors.empty()) << mode << " " << level << ", car " << car << joined(errors);
    }
}

}  // namespace
