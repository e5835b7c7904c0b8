// Every scene of the game builds clean: no behaviour of an unregistered class and no control
// wired to an operation that is not registered, in any scene, every level and with every car.

#include <gtest/gtest.h>

#include "play/GameManager.h"
#include "progress/keys.h"
#include "support/game_app.h"

namespace {

using namespace platform;

/// The game's app on a fresh data folder, without graphics or sound.
class GameApp : public platform::testing::BareGameApp {
public:
    /// Starts the app on `scene` and runs its first frames; returns the build errors logged,
    /// those of the first scene too.
    std::vector<std::string> buildErrorsOf(const std::string& scene) {
        host().log().clear();
        host().start(scene);
        frames(3);
        EXPECT_EQ(engine().activeSceneName(), scene);
        std::vector<std::string> errors;
        for (const LogLine& l : host().log().lines())
            if (l.level == LogLevel::Error && l.text.starts_with("scene \"")) errors.push_back(l.text);
        return errors;
    }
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
