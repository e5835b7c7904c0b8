// The loading scene of the game: it makes the run's two persistent controllers once, however
// often it is built, and it reads the game's data one step a frame, after its first frame.

#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "menu/Loading.h"
#include "scenes/loading/loading_screen.h"
#include "services/FirebaseManager.h"
#include "support/game_app.h"

namespace {

using namespace platform;

/// The game's app on a fresh data folder, without graphics or sound.
class GameApp : public platform::testing::BareGameApp {
public:
    /// Live objects carrying a T, persistent ones included.
    template <class T>
    int count() {
        int n = 0;
        for (GameObject* r : engine().roots()) n += !r->destroyMarked() && r->getComponent<T>();
        return n;
    }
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
