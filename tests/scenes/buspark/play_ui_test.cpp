// The play scene's UI on a bare play scene (controller, ad controller, follow camera, a floor):
// every panel laid out inside the screen from 4:3 to 21:9 with no two buttons overlapping, and
// every button wired to what it must do. Set PLAYUI_SHOTS to a folder to keep a PNG per panel.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "ads/AdsManager.h"
#include "ads/SetRewardType.h"
#include "cameras/SmoothFollow.h"
#include "platform/render/image.h"
#include "platform/render/mesh_markings.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/scene_render.h"
#include "platform/ui/overlay.h"
#include "platform/ui/ui_module.h"
#include "platform/vehicle/car_controller.h"
#include "play/GameManager.h"
#include "progress/keys.h"
#include "scenes/buspark/play_ui.h"
#include "scenes/game_scenes.h"
#include "scenes/kit/kit.h"
#include "support/test_app.h"

namespace {

using namespace platform;

/// A floor with a parking bay and a few blocks, so the panels are seen over a 3D scene.
void buildBackdrop(Engine& e) {
    // The object's name matters: buildPlayUiScene() finds the camera by the path "Main Camera" and
    // hands its SmoothFollow to the UI builder without a null check, so renaming it or dropping
    // that component breaks every test on this scene.
    GameObject& cam = e.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<SceneCamera>().fieldOfView = 55;
    cam.transform().setPosition({0, 7, -11});
    cam.transform().lookAt({0, 0, 6});
    cam.addComponent<SmoothFollow>();
    e.createObject("Lighting").addComponent<SceneLighting>();
    auto& floor = e.createObject("Floor").addComponent<MeshRenderer>();
    floor.mesh = std::make_shared<MeshData>(makePlane({80, 80}));
    floor.colour = {0.33f, 0.35f, 0.39f, 1};
    auto& bay = e.createObject("Bay").addComponent<MeshRenderer>();
    bay.mesh = std::make_shared<MeshData>(makeBayOutline({3.4f, 6.0f}, false, PaintStyle{}));
    // Lifted a hair above the floor plane at height 0, so the two flat surfaces do not compete for
    // the same depth and flicker.
    bay.gameObject().transform().setPosition({0, 0.01f, 8});
    // Both blocks share this one mesh. Its height is 1.3, and each block is placed at y 0.65, half
    // of that, so it stands on the floor.
    auto block = std::make_shared<MeshData>(makeBevelledBox({1.9f, 1.3f, 4.3f}, 0.15f));
    for (float x : {-4.0f, 4.0f}) {
        auto& r = e.createObject("Parked").addComponent<MeshRenderer>();
        r.mesh = block;
        r.colour = {0.25f, 0.45f, 0.85f, 1};
        r.gameObject().transform().setPosition({x, 0.65f, 8});
    }
}

// Runs on each load of the "buspark" scene, including the reload after a restart, hence the guard
// that adds an ads manager only while no instance is alive. The backdrop must come before
// buildPlayUi(), which is given the camera's SmoothFollow, and the GameManager before it too,
// because the UI fills that controller's fields.
void buildPlayUiScene(Engine& e) {
    if (!AdsManager::Instance) e.createObject("AdsManager").addComponent<AdsManager>();
    buildBackdrop(e);
    auto& gm = e.createObject("GameManager").addComponent<GameManager>();
    scenes::buildPlayUi(e, gm, e.findPath("Main Camera")->getComponent<SmoothFollow>());
}

/// One app start on the bare play scene, with offscreen graphics of `size` when asked for.
class PlayUiApp : public platform::testing::TestApp {
public:
    // The order in here matters: the mode and level go into the host's store before start(), so
    // the scene finds them when it loads, and the coins are written before the two frames that let
    // the scene settle. Tests compare the panels' coin text with this 420.
    explicit PlayUiApp(glm::ivec2 size = {1280, 720}, bool offline = false, int level = 7)
        : TestApp(options(size, offline)) {
        // What the menu hands over; the bare scene has no level 7 to build, which it only reports.
        host().store().setString(progress::kModeName, "city");
        host().store().setInt(progress::kLevelNo, level);
        host().start();
        Store::SetInt(progress::kPlayerCoins, 420);
        frames(2);
    }

    // Looks the instance up on each call, so after a scene reload it gives the new controller. A
    // reference kept from before the reload would dangle.
    GameManager& gm() { return *GameManager::instance; }
    // Throws when the path is missing, because a function that returns a reference has nothing to
    // return and GoogleTest's ASSERT macros work only in void functions. The exception ends the
    // test, and the EXPECT before it has already recorded the path.
    GameObject& at(const std::string& path) {
        GameObject* o = engine().findPath(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    /// Taps the button at `path` and runs the frame that calls its listeners.
    void tap(const std::string& path) {
        // A failed ASSERT in this helper returns from tap() only; the calling test carries on with
        // its next line, so later failures may just be consequences of the first one.
        Button* b = at(path).getComponent<Button>();
        ASSERT_NE(b, nullptr) << path;
        // click() is called on the button directly, not through a touch at a screen position, so
        // this check is what stops a test from pressing a button whose panel is closed.
        ASSERT_TRUE(b->gameObject().activeInHierarchy()) << path << " is not on screen";
        b->click();
        frames(1);
    }

private:
    // Static because it runs while the base class is being constructed, before this object's own
    // part exists. The name in firstScene must match the one registered below it.
    static platform::testing::TestAppOptions options(glm::ivec2 size, bool offline) {
        scenes::registerClasses();
        platform::testing::TestAppOptions o;
        o.firstScene = "buspark";
        o.scenes = [](Engine& e) { e.registerScene("buspark", buildPlayUiScene); };
        o.size = size;
        o.offline = offline;
        return o;
    }
};

// Reads the object's own switch, not its parents': a panel under a switched-off canvas still
// counts as on. An empty handle counts as off.
bool on(const Handle<GameObject>& o) { return o && o->activeSelf(); }

// ---------------------------------------------------------------------------------------------

TEST(PlayUi, SetsEveryFieldAndStartsWithOnlyTheHudAndControlsOn) {
    PlayUiApp app;
    GameManager& gm = app.gm();
    // Each handle is checked for being set before its state is read, so a field the builder forgot
    // is reported by name instead of being dereferenced.
    const std::pair<const char*, Handle<GameObject>> hidden[] = {
        {"loadingpanel", gm.loadingpanel}, {"pausePanel", gm.pausePanel}, {"failPanel", gm.failPanel},
        {"completePanel", gm.completePanel}, {"LevelFailedPopUp", gm.LevelFailedPopUp}, {"parkingImg", gm.parkingImg},
        {"adLoadingPanel", gm.adLoadingPanel}, {"Skipbtn", gm.Skipbtn}, {"RewardPanel", gm.RewardPanel},
        {"NativeAdCanvas", gm.NativeAdCanvas}, {"adsControlPanel", gm.adsControlPanel},
        {"adsFreeForDayPanel", gm.adsFreeForDayPanel}, {"noInternetPanel", gm.noInternetPanel}};
    for (const auto& [name, o] : hidden) {
        ASSERT_TRUE(o) << name;
        EXPECT_FALSE(o->activeSelf()) << name;
    }
    // These are on by their own switch only. doubleCoinsBtn and skipLevelBtn sit inside
    // completePanel and RewardPanel, which the loop above found off, so they are not visible yet
    // although activeSelf() is true.
    for (const auto& [name, o] : {std::pair{"ControlCanvas", gm.ControlCanvas}, std::pair{"rccDashboard", gm.rccDashboard},
                                  std::pair{"doubleCoinsBtn", gm.doubleCoinsBtn}, std::pair{"skipLevelBtn", gm.skipLevelBtn}}) {
        ASSERT_TRUE(o) << name;
        EXPECT_TRUE(o->activeSelf()) << name;
    }
    for (const auto& [name, t] : {std::pair{"collisiontext", gm.collisiontext}, std::pair{"pauseTotalText", gm.pauseTotalText},
                                  std::pair{"failTotalText", gm.failTotalText}, std::pair{"completeTotalText", gm.completeTotalText},
                                  std::pair{"completeLevelScore", gm.completeLevelScore}, std::pair{"noOfAdsLeft", gm.noOfAdsLeft}})
        EXPECT_TRUE(t) << name;
    EXPECT_EQ(gm.collisiontext->text, "0/04");
    EXPECT_EQ(gm.completeLevelScore->text, "150");
    EXPECT_EQ(gm.noOfAdsLeft->text, "WATCH ADS 0/5");
    // Exactly one control-kind indicator shows, the one of the current setting (touch by default).
    EXPECT_NE(on(gm.touchimg), on(gm.steeringimg));
}

// ---------------------------------------------------------------------------------------------

TEST(PlayUi, PauseButtonsDriveThePauseAndTheLeaving) {
    PlayUiApp app;
    GameManager& gm = app.gm();
    app.tap("HUDCanvas/PauseButton");
    // Paused means slowed to a thousandth, not stopped: a frame of 1/60 s advances scaled time by
    // about 0.000017 s. Code that tests for a scale of exactly zero would not notice this pause.
    EXPECT_DOUBLE_EQ(app.engine().timeScale(), 0.001);
    EXPECT_TRUE(on(gm.pausePanel));
    EXPECT_EQ(gm.pauseTotalText->text, "420");

    app.tap("PanelCanvas/pausePanel/Card/ResumeButton");
    EXPECT_DOUBLE_EQ(app.engine().timeScale(), 1.0);
    EXPECT_FALSE(on(gm.pausePanel));

    // Paused a second time because Resume closed the panel, and tap() refuses a button that is not
    // active in the hierarchy.
    app.tap("HUDCanvas/PauseButton");
    app.tap("PanelCanvas/pausePanel/Card/HomeButton");
    EXPECT_TRUE(on(gm.loadingpanel));
    EXPECT_TRUE(gm.nextButtonClicked);
    // Leaving has to undo the pause as well, otherwise the loading countdown would crawl at a
    // thousandth of its speed.
    EXPECT_DOUBLE_EQ(app.engine().timeScale(), 1.0);
    EXPECT_EQ(Store::GetString(progress::kBtnPressed), "home");
}

TEST(PlayUi, RestartReloadsThePlayScene) {
    PlayUiApp app;
    // A handle, not a pointer: it turns false once its object is destroyed, which is how the test
    // below tells a real reload from a panel that was merely closed.
    Handle<GameManager> before = GameManager::instance;
    app.tap("HUDCanvas/PauseButton");
    app.tap("PanelCanvas/pausePanel/Card/RestartButton");
    EXPECT_TRUE(on(app.gm().loadingpanel));
    // The tap's own frame only brings up the loading panel, still on the old scene; the reload
    // takes place within these two.
    app.frames(2);
    EXPECT_FALSE(before) << "the old scene's controller is gone";
    // Has to be an ASSERT, since gm() on the next line dereferences the instance.
    ASSERT_TRUE(GameManager::instance);
    EXPECT_FALSE(on(app.gm().pausePanel));
}

struct LeaveCase {
    const char* panel;   // what is switched on first
    const char* button;  // path under the panel
    const char* pressed; // the stored "btnPressed"
};

TEST(PlayUi, ResultButtonsArmTheLeaveCountdown) {
    for (const LeaveCase& c : {LeaveCase{"completePanel", "Card/NextButton", "next"},
                               LeaveCase{"completePanel", "Card/RetryButton", "retry"},
                               LeaveCase{"completePanel", "Card/HomeButton", "home"},
                               LeaveCase{"failPanel", "Card/RetryButton", "retry"},
                               LeaveCase{"failPanel", "Card/HomeButton", "home"}}) {
        SCOPED_TRACE(std::string(c.panel) + "/" + c.button);
        // A new app for each row, because leaving sets nextButtonClicked and shows the loading
        // panel; in a shared app the second row would pass without its button doing anything.
        PlayUiApp app;
        // The panel is switched on by hand, so the buttons are tested without driving a level to
        // its end.
        app.at(std::string("PanelCanvas/") + c.panel).setActive(true);
        app.tap(std::string("PanelCanvas/") + c.panel + "/" + c.button);
        EXPECT_TRUE(on(app.gm().loadingpanel));
        EXPECT_TRUE(app.gm().nextButtonClicked);
        EXPECT_EQ(Store::GetString(progress::kBtnPressed), c.pressed);
    }
}

struct RewardCase {
    const char* reveal;  // the panel to switch on
    const char* button;
    RewardAdType kind;
};

TEST(PlayUi, RewardButtonsStoreTheirKindBeforeAskingForTheAd) {
    for (const RewardCase& c : {RewardCase{"PanelCanvas/completePanel", "Card/DoubleCoinsButton", RewardAdType::DoubleCoins},
                                RewardCase{"OfferCanvas/RewardPanel", "Card/SkipLevelButton", RewardAdType::Skipplevel},
                                RewardCase{"OfferCanvas/adsControlPanel", "Card/WatchButton", RewardAdType::RemoveAd}}) {
        SCOPED_TRACE(c.button);
        PlayUiApp app;
        ASSERT_TRUE(AdsManager::Instance);
        // Starts from a kind that no row expects, so a button that stores nothing fails instead of
        // passing on a leftover value.
        AdsManager::Instance->currentRewardAdType = RewardAdType::FixedCoins;
        app.at(c.reveal).setActive(true);
        app.tap(std::string(c.reveal) + "/" + c.button);
        EXPECT_EQ(AdsManager::Instance->currentRewardAdType, c.kind);
    }
    // The double-coins button is the controller's, so the paid reward can hide it.
    PlayUiApp app;
    // Compares addresses: the controller's field must refer to the very button on the card, not to
    // another object that looks the same.
    EXPECT_EQ(app.gm().doubleCoinsBtn.get(), &app.at("PanelCanvas/completePanel/Card/DoubleCoinsButton"));
    EXPECT_EQ(app.gm().skipLevelBtn.get(), &app.at("OfferCanvas/RewardPanel/Card/SkipLevelButton"));
}

TEST(PlayUi, SkipOfferOpensFromTheFailPanelAndCloses) {
    PlayUiApp app;
    app.gm().failPanel->setActive(true);
    app.tap("PanelCanvas/failPanel/Card/SkipLevelButton");
    EXPECT_TRUE(on(app.gm().RewardPanel));
    app.tap("OfferCanvas/RewardPanel/Card/CloseButton");
    EXPECT_FALSE(on(app.gm().RewardPanel));
}

TEST(PlayUi, LastLevelFailPanelOffersNoSkip) {
    // Level 30 has no level to skip to: the offer loses its button, so its entry goes too.
    PlayUiApp app({1280, 720}, false, 30);
    EXPECT_FALSE(on(app.gm().skipLevelBtn));
    // The entry is checked only after the panel has been open for a frame, which gives the panel
    // the chance to hide it.
    app.gm().failPanel->setActive(true);
    app.frames(1);
    // Asks for the button's own switch, because a closed parent would also make it inactive in the
    // hierarchy and prove nothing. The Retry check after it confirms that the card itself is
    // showing.
    EXPECT_FALSE(app.at("PanelCanvas/failPanel/Card/SkipLevelButton").activeSelf());
    EXPECT_TRUE(app.at("PanelCanvas/failPanel/Card/RetryButton").activeInHierarchy());
}

TEST(PlayUi, WatchAdsOfferAndItsCompanionsClose) {
    PlayUiApp app(/*size=*/{1280, 720}, /*offline=*/true);
    GameManager& gm = app.gm();
    gm.adsControlPanel->setActive(true);
    gm.rccDashboard->setActive(false);  // as the level start does when it opens the offer
    app.tap("OfferCanvas/adsControlPanel/Card/WatchButton");
    EXPECT_TRUE(on(gm.noInternetPanel)) << "offline: the notice explains why no video comes";
    app.tap("OfferCanvas/noInternetPanel/Card/OkButton");
    EXPECT_FALSE(on(gm.noInternetPanel));
    app.tap("OfferCanvas/adsControlPanel/Card/CloseButton");
    EXPECT_FALSE(on(gm.adsControlPanel));
    EXPECT_TRUE(on(gm.rccDashboard)) << "closing the offer brings the dashboard back";

    gm.adsFreeForDayPanel->setActive(true);
    app.tap("OfferCanvas/adsFreeForDayPanel/Card/OkButton");
    EXPECT_FALSE(on(gm.adsFreeForDayPanel));
}

TEST(PlayUi, HudSwitchesControlKindAndCameraView) {
    PlayUiApp app;
    GameManager& gm = app.gm();
    // This setting is static and outlives each app, so an earlier test may have left it on the
    // wheel. It is set here together with both indicators, so that setting and pictures agree
    // before the first tap.
    DrivingSettings::mobileController = MobileController::TouchScreen;
    gm.touchimg->setActive(true);
    gm.steeringimg->setActive(false);
    app.tap("HUDCanvas/Controls/touchimg");
    EXPECT_EQ(DrivingSettings::mobileController, MobileController::SteeringWheel);
    EXPECT_TRUE(on(gm.steeringimg));
    EXPECT_FALSE(on(gm.touchimg));
    EXPECT_TRUE(app.at("ControlCanvas/WheelGroup").activeSelf()) << "the controls follow the setting";
    app.tap("HUDCanvas/Controls/steeringimg");
    EXPECT_EQ(DrivingSettings::mobileController, MobileController::TouchScreen);
    EXPECT_TRUE(on(gm.touchimg));

    SmoothFollow& camera = *app.at("Main Camera").getComponent<SmoothFollow>();
    // Only the change is checked, not the direction, so the test does not depend on which view the
    // camera starts in.
    const bool close = camera.ChangeCameraa;
    app.tap("HUDCanvas/CameraButton");
    EXPECT_NE(camera.ChangeCameraa, close);
}

TEST(PlayUi, SkipButtonJumpsToTheCompletePanel) {
    PlayUiApp app;
    // The button is off at the start of the scene, so it has to be shown before tap() accepts it.
    app.gm().Skipbtn->setActive(true);
    app.tap("PanelCanvas/Skipbtn");
    EXPECT_TRUE(on(app.gm().completePanel));
    EXPECT_FALSE(on(app.gm().Skipbtn));
}

// The complete panel lights as many stars as the run earned, each time it opens.
TEST(PlayUi, CompletePanelLightsTheEarnedStars) {
    PlayUiApp app;
    GameObject& row = app.at("PanelCanvas/completePanel/Card/Stars");
    // Goes down and then up: after 2, the 1 fails if a star stays lit from the previous opening,
    // and the 3 fails if stars are not lit again.
    for (int earned : {2, 1, 3}) {
        SCOPED_TRACE(earned);
        app.gm().stars = earned;
        // No frame runs between opening the panel and counting, so the stars must be coloured
        // during the activation itself, not in a later update.
        app.gm().completePanel->setActive(true);
        int lit = 0;
        // Other children of the row are skipped by name, and a star counts as lit only when its
        // colour equals the accent colour exactly.
        for (size_t i = 0; i < row.childCount(); ++i)
            if (row.child(i)->name() == "Star")
                lit += row.child(i)->getComponent<PictureView>()->colour == kit::colour::accent ? 1 : 0;
        EXPECT_EQ(lit, earned);
        // Closed so that the next round is a real opening; switching on a panel that is already on
        // would not trigger the recolouring.
        app.gm().completePanel->setActive(false);
    }
}

// ---------------------------------------------------------------------------------------------

struct Shot {
    const char* name;
    // The order carries meaning: the last entry is taken as the top-most one, and only its buttons
    // are checked. With an empty list the HUD canvas takes that role.
    std::vector<const char*> show;  // objects switched on, in order
    const char* key;                // the element that must be on screen
    bool buttons = true;            // the top-most thing shown has buttons
    MobileController controls = MobileController::TouchScreen;
    bool driving = true;  // the driving controls stay on (the results switch them off)
};

/// Every button under `root` that is switched on, with its rectangle on screen.
std::vector<std::pair<GameObject*, UiRect>> buttonsOn(Engine& e, GameObject& root) {
    std::vector<std::pair<GameObject*, UiRect>> out;
    // A std::function captured by reference, so the lambda can call itself. It turns back at the
    // first inactive object, which leaves out everything below a closed panel, and a button
    // without a screen rectangle is left out too.
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        if (o.getComponent<Button>())
            if (auto r = e.service<UiModule>()->screenRect(e, o)) out.emplace_back(&o, *r);
        for (size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i));
    };
    visit(root);
    return out;
}

// Touching the screen's edge counts as inside, but a rectangle of zero width or height does not,
// so an element whose layout collapsed fails here.
bool inside(const UiRect& r, glm::vec2 screen) {
    return r.min.x >= 0 && r.min.y >= 0 && r.max.x <= screen.x && r.max.y <= screen.y && r.size().x > 0 && r.size().y > 0;
}
// Strict comparisons, so rectangles that only share an edge are apart: one from x 0 to 100 and one
// from 100 to 200 do not overlap, as 100 < 100 is false.
bool overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

/// A screen shape the panels must fit.
struct Aspect {
    const char* name;
    glm::ivec2 size;
};
// GoogleTest calls this to print the parameter in its messages. It is found through the type's
// namespace, so it must stay in the same one as Aspect.
void PrintTo(const Aspect& a, std::ostream* os) { *os << a.name; }

class PlayUiShots : public ::testing::TestWithParam<Aspect> {};

TEST_P(PlayUiShots, EveryPanelFitsTheScreenWithButtonsApart) {
    const glm::ivec2 size = GetParam().size;
    PlayUiApp app(size);
    if (!app.runtime().ensureGraphics()) GTEST_SKIP() << "no offscreen GL context";
    // Null when the variable is not set; then no pictures are written, but the layout checks run
    // all the same.
    const char* shotDir = std::getenv("PLAYUI_SHOTS");
    // The "hud" and "wheel" rows both open nothing and differ only in the control setting. Rows
    // that pass false as their last value are the ones shown after the drive has ended.
    const std::vector<Shot> shots = {
        {"hud", {}, "HUDCanvas/ContactCounter"},
        {"wheel",
         {},
         "ControlCanvas/WheelGroup/WheelRing/SteeringWheel",
         true,
         MobileController::SteeringWheel},
        {"pause", {"PanelCanvas/pausePanel"}, "PanelCanvas/pausePanel/Card/ResumeButton"},
        {"parked", {"PanelCanvas/adLoadingPanel", "PanelCanvas/parkingImg"}, "PanelCanvas/parkingImg/Plate", false, MobileController::TouchScreen, false},
        {"celebration", {"PanelCanvas/parkingImg", "PanelCanvas/Skipbtn"}, "PanelCanvas/Skipbtn", true, MobileController::TouchScreen, false},
        {"complete", {"PanelCanvas/completePanel", "NativeAdCanvas"}, "PanelCanvas/completePanel/Card/Reward/Score", true, MobileController::TouchScreen, false},
        {"failed_popup", {"PanelCanvas/LevelFailedPopUp"}, "PanelCanvas/LevelFailedPopUp/Banner", false, MobileController::TouchScreen, false},
        {"fail", {"PanelCanvas/failPanel", "NativeAdCanvas"}, "PanelCanvas/failPanel/Card/RetryButton", true, MobileController::TouchScreen, false},
        {"skip_offer", {"PanelCanvas/failPanel", "NativeAdCanvas", "OfferCanvas/RewardPanel"},
         "OfferCanvas/RewardPanel/Card/SkipLevelButton", true, MobileController::TouchScreen, false},
        {"watch_ads", {"OfferCanvas/adsControlPanel"}, "OfferCanvas/adsControlPanel/Card/Progress/Text"},
        {"no_internet", {"OfferCanvas/adsControlPanel", "OfferCanvas/noInternetPanel"}, "OfferCanvas/noInternetPanel/Card/OkButton"},
        {"ads_free", {"OfferCanvas/adsFreeForDayPanel"}, "OfferCanvas/adsFreeForDayPanel/Card/OkButton"},
        {"loading", {"LoadingCanvas/loadingpanel"}, "LoadingCanvas/loadingpanel/Title", false},
    };
    Engine& e = app.engine();
    const glm::vec2 screen(size);
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        // The indicators follow the setting as the controller's start makes them.
        DrivingSettings::mobileController = s.controls;
        app.gm().touchimg->setActive(s.controls == MobileController::TouchScreen);
        app.gm().steeringimg->setActive(s.controls == MobileController::SteeringWheel);
        // Set for each shot in both directions, so a result shot that hides the driving controls
        // does not leave them hidden for the next one.
        app.gm().ControlCanvas->setActive(s.driving);
        // The coin texts as the controller writes them when it opens a panel.
        for (const auto& t : {app.gm().pauseTotalText, app.gm().failTotalText, app.gm().completeTotalText}) t->text = "420";
        std::vector<GameObject*> shown;
        for (const char* p : s.show) {
            shown.push_back(&app.at(p));
            shown.back()->setActive(true);
        }
        // Must come before the rectangles are read: this frame lays out the panels just switched
        // on, besides drawing the picture.
        auto picture = app.runtime().renderOneFrame(e, 1.0 / 60);
        ASSERT_TRUE(picture);
        EXPECT_EQ(glm::ivec2(picture->width, picture->height), size);
        if (shotDir) {
            auto file = std::filesystem::path(shotDir) /
                        (std::string(s.name) + "_" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png");
            EXPECT_TRUE(writePng(*picture, file).ok()) << file;
        }
        auto key = e.service<UiModule>()->screenRect(e, app.at(s.key));
        ASSERT_TRUE(key) << s.key << " is not laid out";
        EXPECT_TRUE(inside(*key, screen)) << s.key;
        // Every button of the top-most thing shown lies on screen, clear of its neighbours.
        GameObject& top = shown.empty() ? app.at("HUDCanvas") : *shown.back();
        auto buttons = buttonsOn(e, top);
        // Works both ways: a plain banner must have no buttons, and a panel that should have some
        // cannot pass the loop below with an empty list.
        EXPECT_EQ(!buttons.empty(), s.buttons);
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_TRUE(inside(buttons[i].second, screen)) << buttons[i].first->name();
            // Starts at i + 1, so each pair is compared once and no button with itself; four
            // buttons give six comparisons.
            for (size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(overlap(buttons[i].second, buttons[j].second))
                    << buttons[i].first->name() << " and " << buttons[j].first->name();
        }
        // Leaves a clean screen for the next shot, which switches on only its own entries.
        for (GameObject* o : shown) o->setActive(false);
    }
    // The native-ad card never covers the result cards it is shown with.
    app.at("NativeAdCanvas").setActive(true);
    for (const char* result : {"PanelCanvas/completePanel", "PanelCanvas/failPanel"}) {
        app.at(result).setActive(true);
        app.frames(1);
        auto card = e.service<UiModule>()->screenRect(e, app.at(std::string(result) + "/Card"));
        auto ad = e.service<UiModule>()->screenRect(e, app.at("NativeAdCanvas/NativeAd"));
        ASSERT_TRUE(card && ad);
        EXPECT_FALSE(overlap(*card, *ad)) << result;
        EXPECT_TRUE(inside(*ad, screen)) << result;
        // One result at a time, while the ad card stays on for both.
        app.at(result).setActive(false);
    }
}

/// An ad strip along the top edge, as wide as a share of the screen and centred, or a medium
/// rectangle at the top left.
struct StripAd : OverlayElement {
    // In screen pixels. hitRegion() returns it whatever screen size it is given, so the test has
    // to work it out for the size under test.
    UiRect region;
    bool on = true;
    // Lets the test take the ad off the screen while it is still registered with the overlay.
    bool shown() const override { return on; }
    UiRect hitRegion(glm::ivec2) const override { return region; }
};

// The controller asks for a banner three quarters as wide as a 1080-pixel-high screen (half at
// 720): the contact counter, the level's name and the control-kind toggle move down out from
// under it while it shows, and back to their places once it is gone. A medium rectangle is no
// strip: nothing moves for it.
TEST_P(PlayUiShots, TheCounterAndTheLevelChipMoveOutFromUnderTheBanner) {
    const glm::vec2 size(GetParam().size);
    PlayUiApp app(GetParam().size);
    Engine& e = app.engine();
    auto* overlay = e.service<OverlayModule>();
    ASSERT_NE(overlay, nullptr);
    const char* const hud[] = {"HUDCanvas/ContactCounter", "HUDCanvas/LevelChip", "HUDCanvas/Controls"};
    // A missing rectangle is recorded as a failure and replaced by an empty one, so the optional
    // is not dereferenced without a value.
    auto rectOf = [&](const char* path) {
        auto r = e.service<UiModule>()->screenRect(e, app.at(path));
        EXPECT_TRUE(r) << path;
        return r.value_or(UiRect{});
    };
    // Measured before any ad is added; these are the places the elements must return to.
    std::vector<UiRect> own;
    for (const char* path : hud) own.push_back(rectOf(path));
    auto expectOwnPlaces = [&] {
        // Compared exactly, without a tolerance: moving away and back must leave no drift.
        for (size_t i = 0; i < own.size(); ++i) {
            EXPECT_EQ(rectOf(hud[i]).min, own[i].min) << hud[i];
            EXPECT_EQ(rectOf(hud[i]).max, own[i].max) << hud[i];
        }
    };

    StripAd banner;
    // At 1280x720 the share is 720 / 1440 = 0.5, so the strip is 640 wide, from x 320 to 960, and
    // 108 high. At 1024x768 it is 768 / 1440, about 0.53, so roughly 546 wide. From a height of
    // 1080 up, the cap of 0.75 holds.
    const float width = size.x * std::min(0.75f, size.y / 1440.0f), height = size.y * 0.15f;
    banner.region = {{(size.x - width) / 2, 0}, {(size.x + width) / 2, height}};
    // The overlay keeps referring to this local object, as switching banner.on below takes effect
    // through it. Both ads are destroyed before app, so they must be removed by the end of the
    // test.
    overlay->add(banner);
    // The HUD has two frames to notice the ad and settle in its new layout.
    app.frames(2);
    for (const char* path : hud) {
        const UiRect r = rectOf(path);
        EXPECT_FALSE(overlap(r, banner.region)) << path;
        EXPECT_TRUE(inside(r, size)) << path;
        // The top edge may lie at most a tenth of the screen height below the banner: at 720
        // pixels that is 108 + 72 = 180. Without this bound, an element pushed to the bottom of
        // the screen would pass as well.
        EXPECT_LT(r.min.y, banner.region.max.y + 0.1f * size.y) << path << " stays near the top";
    }
    banner.on = false;
    app.frames(2);
    expectOwnPlaces();

    StripAd mediumRectangle;
    // At 1280x720 this is 396 by 324 pixels in the top left corner. The banner is still registered
    // at this point but hidden, so the rectangle is the only ad showing.
    mediumRectangle.region = {{0, 0}, {size.y * 0.55f, size.y * 0.45f}};
    overlay->add(mediumRectangle);
    app.frames(2);
    expectOwnPlaces();
    overlay->remove(mediumRectangle);
    overlay->remove(banner);
}

// Both PlayUiShots tests run once for each shape. The shape's name becomes part of the test's
// name, where GoogleTest accepts only letters, digits and underscores, hence "Wide16x9" and not
// "16:9".
INSTANTIATE_TEST_SUITE_P(Aspects, PlayUiShots,
                         ::testing::Values(Aspect{"Wide16x9", {1280, 720}}, Aspect{"Full16x9", {1920, 1080}}, Aspect{"Tall20x9", {1600, 720}},
                                           Aspect{"Classic4x3", {1024, 768}}, Aspect{"Ultra21x9", {2560, 1080}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
