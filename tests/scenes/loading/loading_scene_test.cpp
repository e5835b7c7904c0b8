// The loading scene of the game: it makes the run's two persistent controllers once, however
// often it is built, and it reads the game's data one step a frame, after its first frame.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ads/AdsManager.h"
#include "menu/Loading.h"
#include "platform/host/app_host.h"
#include "scenes/game_scenes.h"
#include "scenes/loading/loading_screen.h"
#include "services/FirebaseManager.h"

namespace {

using namespace platform;

/// An app on a fresh data folder, without graphics or sound, with the game's scenes.
class GameApp {
public:
    GameApp() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "loading-scene-XXXXXX").string();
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
    Engine& engine() { return host_->engine(); }
    AppHost& host() { return *host_; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().runFrame(1.0 / 60);
    }
    /// Live objects carrying a T, persistent ones included.
    template <class T>
    int count() {
        int n = 0;
        for (GameObject* r : engine().roots()) n += !r->destroyMarked() && r->getComponent<T>();
        return n;
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<AppHost> host_;
};

TEST(LoadingScene, IsTheFirstSceneAndBuildingItAgainMakesNoSecondController) {
    GameApp app;
    app.host().start();
    app.frames(1);
    ASSERT_EQ(app.engine().activeSceneName(), "Loading");
    ASSERT_TRUE(AdsManager::Instance && FirebaseManager::Instance);
    AdsManager* ads = AdsManager::Instance.get();
    FirebaseManager* settings = FirebaseManager::Instance.get();
    for (int build = 0; build < 2; ++build) {
        app.engine().loadScene("Loading");
        app.frames(2);
        EXPECT_EQ(app.count<AdsManager>(), 1);
        EXPECT_EQ(app.count<FirebaseManager>(), 1);
        EXPECT_EQ(AdsManager::Instance.get(), ads);
        EXPECT_EQ(FirebaseManager::Instance.get(), settings);
    }
}

// A designer's start on another scene still has the controllers the first scene makes.
TEST(LoadingScene, AStartOnAnotherSceneKeepsTheControllersOfTheFirst) {
    GameApp app;
    for (const char* scene : {"buspark", "Testyard"}) {
        app.host().start(std::string(scene));
        app.frames(2);
        EXPECT_EQ(app.engine().activeSceneName(), scene);
        EXPECT_EQ(app.count<AdsManager>(), 1) << scene;
        EXPECT_EQ(app.count<FirebaseManager>(), 1) << scene;
    }
}

// The first frame shows the backdrop and the title alone; then the bar, and one step a frame until
// the data is read; the tap control then takes the bar's place.
TEST(LoadingScene, ReadsTheDataAfterItsFirstFrameAndMakesWayForTheTap) {
    GameApp app;
    app.host().start();
    app.frames(1);
    auto* screen = app.engine().findObjectOfType<scenes::loading::LoadingScreen>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->stepsDone, 0);
    EXPECT_FALSE(screen->progress->activeSelf()) << "the first frame is the title alone";
    const int total = int(screen->steps.size());
    app.frames(total);
    EXPECT_EQ(screen->stepsDone, total);
    EXPECT_TRUE(screen->progress->activeSelf());
    app.frames(20 * 60);
    EXPECT_TRUE(app.engine().findObjectOfType<Loading>()->TapToStart->activeSelf());
    EXPECT_FALSE(screen->progress->activeSelf());
}

}  // namespace
