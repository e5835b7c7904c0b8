// The level buttons of both modes from the stored unlock counts, including counts outside
// 1..30, and the choice of a level with the 5-second countdown to the play scene.

#include <algorithm>
#include <climits>

#include "menu_fixture.h"

using namespace platform;

namespace {

struct ButtonState {
    int lockHidden = 0, tappable = 0, markerHidden = 0;
    int newest = 0;  ///< the one unlocked level still showing its marker, 0 for none
};

// Relies on the child order inside a level button: child 0 is the marker and child 1 the lock.
// Reordering them in the scene would swap the two counts without any error here.
ButtonState read(GameObject& content) {
    ButtonState s;
    for (size_t i = 0; i < content.childCount(); ++i) {
        GameObject& b = *content.child(i);
        const bool markerShown = b.child(0)->activeSelf(), lockShown = b.child(1)->activeSelf();
        if (!lockShown) ++s.lockHidden;
        if (b.getComponent<Button>()->interactable) ++s.tappable;
        if (!markerShown) ++s.markerHidden;
        // Later matches overwrite earlier ones, so this ends as the highest such level. With 5
        // unlocked, levels 1 to 4 have lost both lock and marker, and level 5 has lost only its
        // lock, giving 5.
        if (!lockShown && markerShown) s.newest = int(i) + 1;
    }
    return s;
}

TEST(LevelButtons, TheUnlockedCountOfEachModeIsBoundByTheThirtyButtons) {
    for (int32_t stored : {1, 5, 30, 0, -3, 31, INT32_MAX}) {
        SCOPED_TRACE(stored);
        // Counts outside the range act as the nearest end: -3 behaves like 0, and both 31 and
        // INT32_MAX behave like 30.
        const int n = std::clamp(stored, 0, 30);
        for (const char* mode : {"city", "modern"}) {
            SCOPED_TRACE(mode);
            MenuApp app;
            // With coins present, the start leaves the level counts alone, so the values stored
            // below are the ones the buttons see.
            app.store->setInt("playerCoins", 1000);
            app.store->setInt("cityCompLevels", 1);
            app.store->setInt("modernCompLevels", 1);
            // Overwrites one of the two counts just set to 1. The other mode keeps its 1, which
            // lets the checks at the end show that the modes do not affect each other.
            app.store->setInt(std::string(mode) + "CompLevels", stored);
            MenuManager& mm = app.start();
            mm.unlockLevels();
            GameObject& content = std::string(mode) == "city" ? *mm.cityModeContent : *mm.modernModeContent;
            GameObject& other = std::string(mode) == "city" ? *mm.modernModeContent : *mm.cityModeContent;
            ASSERT_EQ(content.childCount(), 30u);
            const ButtonState s = read(content);
            EXPECT_EQ(s.lockHidden, n);
            EXPECT_EQ(s.tappable, std::max(1, n));  // level 1 is tappable from the scene data on
            // The newest unlocked level keeps its marker, so one fewer marker than lock is hidden:
            // 29 for 30 levels, and 0 for both 0 and 1.
            EXPECT_EQ(s.markerHidden, std::max(0, n - 1));
            EXPECT_EQ(s.newest, n);
            // The other mode holds one unlocked level.
            const ButtonState o = read(other);
            EXPECT_EQ(o.lockHidden, 1);
            EXPECT_EQ(o.tappable, 1);
            EXPECT_EQ(o.newest, 1);
        }
    }
}

TEST(LevelButtons, TheButtonsAreRefreshedOnTheWayToTheModeSelectionNotOnTheWayBack) {
    MenuApp app;
    MenuManager& mm = app.start();
    app.store->setInt("cityCompLevels", 3);
    mm.activePanel("modePanel");
    app.t.simulate(3.1);
    EXPECT_EQ(read(*mm.cityModeContent).lockHidden, 3);
    app.store->setInt("cityCompLevels", 6);
    mm.activePanel("cityPanel");
    mm.activePanel("cityBack");
    app.t.step();
    // The store already says 6, but neither opening the city panel nor going back reads it, so the
    // buttons keep the 3 from the earlier refresh.
    EXPECT_EQ(read(*mm.cityModeContent).lockHidden, 3);
}

TEST(LevelSelect, ALevelButtonStoresItsLevelAndThePlaySceneLoadsFiveSecondsLater) {
    struct Case {
        const char* mode;  // "" for none stored
        std::vector<std::string> events;
    };
    // Mode names are matched exactly. With no mode stored, or with "City", no event is logged, yet
    // the level is still stored and the scene still loads.
    for (const Case& c : {Case{"city", {"City_Mode_Level_Selected_7"}}, Case{"modern", {"Modern_Mode_Level_Selected_7"}},
                          Case{"", {}}, Case{"City", {}}}) {
        SCOPED_TRACE(c.mode);
        MenuApp app;
        MenuManager& mm = app.start();
        if (*c.mode) app.store->setString("modeName", c.mode);
        app.store->setInt("cityCompLevels", 7);
        app.store->setInt("modernCompLevels", 7);
        // The counts were stored after the start, so the buttons have to be refreshed before level
        // 7 (child 6) can be clicked.
        mm.unlockLevels();
        app.analytics->clear();
        GameObject& content = std::string(c.mode) == "modern" ? *mm.modernModeContent : *mm.cityModeContent;
        content.child(6)->getComponent<Button>()->click();
        app.t.step();
        EXPECT_EQ(app.analytics->names(), c.events);
        EXPECT_EQ(app.store->getInt("levelNo"), 7);
        EXPECT_TRUE(MenuApp::on(mm.LoadingScreenPanel));
        // Together with the single frame before it this makes about 4.92 seconds, just short of
        // the five; the next 0.2 goes past it.
        app.t.simulate(4.9);
        EXPECT_EQ(app.t.engine.activeSceneName(), "Main Menu");
        app.t.simulate(0.2);
        EXPECT_EQ(app.t.engine.activeSceneName(), "buspark");
    }
}

TEST(LevelSelect, ASecondTapDuringTheCountdownOnlyChangesTheLevel) {
    MenuApp app;
    MenuManager& mm = app.start();
    app.store->setString("modeName", "city");
    mm.levelSelect(2);
    app.t.simulate(2.0);
    mm.levelSelect(5);
    // 2.0 + 2.9 is 4.9 seconds after the first tap, and the next 0.2 passes five. A countdown
    // restarted by the second tap would not end until 7.0.
    app.t.simulate(2.9);
    EXPECT_EQ(app.t.engine.activeSceneName(), "Main Menu");  // the countdown was not restarted
    app.t.simulate(0.2);
    EXPECT_EQ(app.t.engine.activeSceneName(), "buspark");
    EXPECT_EQ(app.store->getInt("levelNo"), 5);
}

}  // namespace
