// The menu controller on the real menu scene: the keys a start writes, the panel map with its
// events and interstitial requests, the timed panel change, the sliders, the message panels,
// the coin refresh and the links.

#include <map>
#include <optional>

#include "menu_fixture.h"
#include "platform/store/store.h"

using namespace platform;

namespace {

using Field = MenuManager::Object MenuManager::*;

// What decides is whether the playerCoins key exists, not its value. A player who has spent
// everything has 0 coins and must not be given the first 1000 again.
TEST(MenuStart, WritesTheFirstValuesOnlyWhileTheCoinsAreAbsentAndOwnsCarOneEveryTime) {
    struct Case {
        const char* name;
        std::map<std::string, int32_t> before;
        std::map<std::string, std::optional<int32_t>> after;  // nullopt: absent
    };
    // The second case shows that missing progress keys are not repaired once coins exist; only car
    // 1's ownership is written. In the third, car 3's total of 9 survives where a fresh install
    // would write its own. The seeded totals are checked at the edges of their ranges: 2 for cars
    // 2 and 6, 3 for cars 7 and 14, and none for 1 and 15.
    const Case cases[] = {
        {"fresh install", {},
         {{"playerCoins", 1000}, {"cityCompLevels", 1}, {"modernCompLevels", 1}, {"unlockcarno1", 1},
          {"totalVideosToUnlockCar2", 2}, {"totalVideosToUnlockCar6", 2}, {"totalVideosToUnlockCar7", 3},
          {"totalVideosToUnlockCar14", 3}, {"totalVideosToUnlockCar1", std::nullopt},
          {"totalVideosToUnlockCar15", std::nullopt}}},
        {"coins present, progress keys missing", {{"playerCoins", 250}},
         {{"playerCoins", 250}, {"cityCompLevels", std::nullopt}, {"modernCompLevels", std::nullopt}, {"unlockcarno1", 1}}},
        {"a later start", {{"playerCoins", 0}, {"cityCompLevels", 7}, {"modernCompLevels", 30}, {"totalVideosToUnlockCar3", 9}},
         {{"playerCoins", 0}, {"cityCompLevels", 7}, {"modernCompLevels", 30}, {"totalVideosToUnlockCar3", 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuApp app;
        // Filled before start(), because the menu's first frame is what decides on and writes the
        // first values.
        for (const auto& [key, v] : c.before) app.store->setInt(key, v);
        MenuManager& mm = app.start();
        for (const auto& [key, v] : c.after) {
            // Checks both directions: expected keys must exist, and keys listed as absent must not
            // have been created.
            EXPECT_EQ(app.store->hasKey(key), v.has_value()) << key;
            if (v) {
                EXPECT_EQ(app.store->getInt(key), *v) << key;
            }
        }
        EXPECT_EQ(mm.coinText->text, std::to_string(app.store->getInt("playerCoins")));
        EXPECT_EQ(mm.carCounter, 1);
        EXPECT_FALSE(MenuApp::on(mm.buyBtn));  // car 1 is owned
        EXPECT_TRUE(MenuApp::on(mm.menuPanel));
    }
}

TEST(MenuStart, ABuiltAgainMenuStartsOverOnTheSameStore) {
    MenuApp app;
    MenuManager& first = app.start();
    // Moves the countdown away from its initial 5 so that the check below can tell a fresh
    // controller from one that carried its state over.
    first.counter = 1.0f;
    app.store->setInt("playerCoins", 40);
    app.t.engine.loadScene("Main Menu");
    // One frame to enter the scene and one to run the new controller's start, the same pair that
    // MenuApp::start() uses.
    app.t.step(2);
    MenuManager& again = *MenuManager::instance;
    EXPECT_NE(&again, &first);
    EXPECT_EQ(again.counter, 5.0f);
    EXPECT_FALSE(again.startLoading);
    // The coins come from the store, which outlives the scene, whereas the countdown belongs to
    // the controller and starts again.
    EXPECT_EQ(again.coinText->text, "40");
}

// Every flag is on by default, so `{}` means that no flag holds an ad back. The cases below fill
// this by position, so changing the member order would silently switch off a different flag.
struct Flags {
    bool mainMenuAds = true, isinterstitialAd = true, CarSelectionAd = true, ModernModeAd = true;
};

void setFlags(FirebaseManager& f, const Flags& flags) {
    f.mainMenuAds = flags.mainMenuAds;
    f.isinterstitialAd = flags.isinterstitialAd;
    f.CarSelectionAd = flags.CarSelectionAd;
    f.ModernModeAd = flags.ModernModeAd;
}

TEST(MenuPanels, EachNameSwitchesItsPanelsLogsItsEventAndAsksForTheInterstitialUnderItsFlags) {
    struct Case {
        const char* name;
        Flags flags;
        bool interstitial;
        const char* event;  // "" for none
        std::vector<Field> on, off;
        // An empty value means the stored mode is not checked for that row, not that it must be
        // absent.
        std::optional<std::string> modeName = std::nullopt;
    };
    // Each set turns off exactly one flag, so a row where the interstitial disappears points to
    // the flag responsible.
    const Flags all, noMenuAds{false, true, true, true}, noInterstitial{true, false, true, true},
        noCarAd{true, true, false, true}, noModernAd{true, true, true, false};
    // quitPanel shows its ad only with both mainMenuAds and isinterstitialAd on. garagePanel also
    // depends on CarSelectionAd, and cityPanel depends on ModernModeAd even though it opens the
    // city mode. Rows for names with a timed change list only the loading screen, because their
    // real panels switch three seconds later.
    const Case cases[] = {
        {"mainPanel", all, false, "", {&MenuManager::menuPanel},
         {&MenuManager::garagePanel, &MenuManager::settingsPanel, &MenuManager::quitPanel}},
        {"settingsPanel", all, false, "Settings_Button_Pressed", {&MenuManager::settingsPanel}, {&MenuManager::menuPanel}},
        {"settingsBack", all, false, "", {&MenuManager::menuPanel}, {&MenuManager::settingsPanel}},
        {"quitPanel", all, true, "Quit_Button_Pressed", {&MenuManager::quitPanel}, {&MenuManager::menuPanel}},
        {"quitPanel", noMenuAds, false, "Quit_Button_Pressed", {&MenuManager::quitPanel}, {&MenuManager::menuPanel}},
        {"quitPanel", noInterstitial, false, "Quit_Button_Pressed", {&MenuManager::quitPanel}, {&MenuManager::menuPanel}},
        {"quitNo", all, false, "", {&MenuManager::menuPanel}, {&MenuManager::quitPanel}},
        {"garagePanel", all, true, "", {&MenuManager::LoadingScreenPanel}, {}},
        {"garagePanel", noCarAd, false, "", {&MenuManager::LoadingScreenPanel}, {}},
        {"garagePanel", noMenuAds, false, "", {&MenuManager::LoadingScreenPanel}, {}},
        {"modePanel", all, true, "", {&MenuManager::LoadingScreenPanel}, {}},
        {"modePanel", noInterstitial, false, "", {&MenuManager::LoadingScreenPanel}, {}},
        {"garageBack", all, false, "", {&MenuManager::LoadingScreenPanel}, {}},
        {"modeBack", all, false, "", {&MenuManager::LoadingScreenPanel}, {}},
        {"cityPanel", all, true, "City_Mode_Selected", {&MenuManager::levelSelectionMainObj, &MenuManager::cityModePanel},
         {&MenuManager::modeSelectionPanel}, "city"},
        {"cityPanel", noModernAd, false, "City_Mode_Selected", {&MenuManager::cityModePanel}, {}, "city"},
        {"modernPanel", all, true, "Modern_Mode_Selected",
         {&MenuManager::levelSelectionMainObj, &MenuManager::modernModePanel},
         {&MenuManager::modeSelectionPanel}, "modern"},
        {"modernPanel", noMenuAds, false, "Modern_Mode_Selected", {&MenuManager::modernModePanel}, {}, "modern"},
        {"cityBack", all, false, "", {&MenuManager::modeSelectionPanel},
         {&MenuManager::levelSelectionMainObj, &MenuManager::cityModePanel}},
        {"modernBack", all, false, "", {&MenuManager::modeSelectionPanel},
         {&MenuManager::levelSelectionMainObj, &MenuManager::modernModePanel}},
        {"rateUs", all, false, "Rate_Us_Button_Pressed", {}, {}},
        {"moreGames", all, false, "More_Games_Button_Pressed", {}, {}},
        {"wexleyGame", all, false, "Cross_Promo_From_Mode_Selection_Pressed", {}, {}},
        {"privacyPolicy", all, false, "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuApp app;
        // The fake networks have to be registered before start(), and loadAds() needs the running
        // controllers. The order of these three calls therefore matters.
        app.withFakeAds();
        MenuManager& mm = app.start();
        app.loadAds();
        // Every panel the entry switches starts in the state it switches away from.
        for (Field f : c.on) (mm.*f)->setActive(false);
        // Panels expected to close are opened first, and those expected to open are closed. A name
        // that did nothing would then fail instead of passing on the scene's initial state.
        for (Field f : c.off) (mm.*f)->setActive(true);
        // Must follow loadAds(), which turns isinterstitialAd on itself and would undo a case that
        // has it off.
        setFlags(app.remote(), c.flags);
        app.analytics->clear();
        app.t.log.clear();
        // Start-up and loading have already written to these journals. Clearing them just before
        // the call leaves only what the panel name causes.
        app.ads.clear();
        mm.activePanel(c.name);
        app.t.step();
        for (Field f : c.on) EXPECT_TRUE((mm.*f)->activeSelf());
        for (Field f : c.off) EXPECT_FALSE((mm.*f)->activeSelf());
        // An asked-for interstitial is on screen; the primary network had one loaded.
        EXPECT_EQ(app.ads.count("primary:interstitial:show"), c.interstitial ? 1u : 0u);
        // The whole list is compared, so a name without an event must log nothing, and one with an
        // event must log it once.
        EXPECT_EQ(app.analytics->names(), *c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{});
        if (c.modeName) {
            EXPECT_EQ(app.store->getString("modeName"), *c.modeName);
        }
    }
}

TEST(MenuPanels, UnknownOrMiscasedNamesChangeNothing) {
    MenuApp app;
    MenuManager& mm = app.start();
    // With every flag on, no switch is holding an ad back, so the absence of a request below is
    // due to the name.
    setFlags(app.remote(), {});
    app.analytics->clear();
    app.t.log.clear();
    // Names are compared exactly: the list covers an empty name, wrong capitals, a trailing space
    // and a name that does not exist.
    for (const char* name : {"", "MainPanel", "garagepanel", "modePanel ", "levelPanel"}) mm.activePanel(name);
    // 200 frames of 1/60 second are about 3.3 seconds, enough for a wrongly started three-second
    // change to show itself.
    app.t.step(200);  // past any timed change
    EXPECT_TRUE(MenuApp::on(mm.menuPanel));
    for (Field f : {&MenuManager::LoadingScreenPanel, &MenuManager::garagePanel, &MenuManager::modeSelectionPanel,
                    &MenuManager::settingsPanel, &MenuManager::quitPanel})
        EXPECT_FALSE(MenuApp::on(mm.*f));
    EXPECT_TRUE(app.analytics->names().empty());
    EXPECT_EQ(app.linesWith("requested"), 0);
    EXPECT_TRUE(app.opened.empty());
}

TEST(MenuLoadingPanel, TheLoadingScreenHoldsThreeSecondsThenTheTransitionHappens) {
    struct Case {
        const char* name;
        Field shown, hidden;
    };
    // The way back differs from the way in: modePanel replaces the garage, while modeBack returns
    // to the main menu and not to the garage.
    for (const Case& c : {Case{"garagePanel", &MenuManager::garagePanel, &MenuManager::menuPanel},
                          Case{"garageBack", &MenuManager::menuPanel, &MenuManager::garagePanel},
                          Case{"modePanel", &MenuManager::modeSelectionPanel, &MenuManager::garagePanel},
                          Case{"modeBack", &MenuManager::menuPanel, &MenuManager::modeSelectionPanel}}) {
        SCOPED_TRACE(c.name);
        MenuApp app;
        MenuManager& mm = app.start();
        (mm.*c.shown)->setActive(false);
        (mm.*c.hidden)->setActive(true);
        mm.activePanel(c.name);
        app.t.simulate(2.9);
        EXPECT_TRUE(MenuApp::on(mm.LoadingScreenPanel));
        // The target panel stays off for the whole wait; it is switched on only when the loading
        // screen goes, between 2.9 and 3.1 seconds.
        EXPECT_FALSE((mm.*c.shown)->activeSelf());
        app.t.simulate(0.2);
        EXPECT_FALSE(MenuApp::on(mm.LoadingScreenPanel));
        EXPECT_TRUE((mm.*c.shown)->activeSelf());
        EXPECT_FALSE((mm.*c.hidden)->activeSelf());
    }
}

// The two sequences run side by side. The first starts at 0 and ends at 3.0, the second starts at
// 1.5 and ends at 4.5. The checks fall at 3.1 and 4.7, so each sees exactly one more ending.
TEST(MenuLoadingPanel, ModePanelTwiceWithinThreeSecondsStoresTheCarAndLogsItTwice) {
    MenuApp app;
    MenuManager& mm = app.start();
    app.analytics->clear();
    mm.activePanel("modePanel");
    app.t.simulate(1.5);
    mm.carCounter = 3;  // the car on show changes between the two
    mm.activePanel("modePanel");
    app.t.simulate(1.6);
    // The first sequence has ended: the loading screen is off while the second still waits.
    EXPECT_FALSE(MenuApp::on(mm.LoadingScreenPanel));
    // The first request was made with car 1 on show but logs car 3, because the car is read when
    // the wait ends.
    EXPECT_EQ(app.analytics->names(), std::vector<std::string>{"Car_Selected_3"});
    app.t.simulate(1.6);
    EXPECT_EQ(app.analytics->names(), (std::vector<std::string>{"Car_Selected_3", "Car_Selected_3"}));
    EXPECT_EQ(app.store->getInt("carNo"), 3);
    EXPECT_TRUE(MenuApp::on(mm.modeSelectionPanel));
}

TEST(MenuSettings, BothSlidersSetTheFirstAudioSourceAndTheOneVolumeKey) {
    MenuApp app;
    MenuManager& mm = app.start(true);
    AudioSource* music = app.t.engine.findObjectOfType<AudioSource>();
    ASSERT_NE(music, nullptr);
    // The two sliders share one volume and one key, so whichever moved last wins: 0.25 from the
    // music slider is replaced by 0.8 from the sound slider.
    mm.musicSlider->setValue(0.25f);
    EXPECT_FLOAT_EQ(music->volume(), 0.25f);
    EXPECT_FLOAT_EQ(app.store->getFloat("Vol"), 0.25f);
    mm.soundSlider->setValue(0.8f);
    EXPECT_FLOAT_EQ(music->volume(), 0.8f);
    EXPECT_FLOAT_EQ(app.store->getFloat("Vol"), 0.8f);
}

TEST(MenuSettings, ASliderMovedWithoutAnAudioSourceStoresNothing) {
    MenuApp app;
    MenuManager& mm = app.start(false);
    // The test depends on this: with an audio source in the scene the sliders would store their
    // values.
    ASSERT_EQ(app.t.engine.findObjectOfType<AudioSource>(), nullptr);
    mm.musicSlider->setValue(0.3f);
    mm.soundSlider->setValue(0.4f);
    EXPECT_FALSE(app.store->hasKey("Vol"));
}

TEST(MenuMessages, TheNoInternetMessageShowsOnlyWhileOffline) {
    for (Reachability r : {Reachability::ViaLocalNetwork, Reachability::ViaCarrierData, Reachability::NotReachable}) {
        MenuApp app;
        app.device->overrideReachability(r);
        MenuManager& mm = app.start();
        mm.nointernetPanelShow();
        // Carrier data counts as online, just like a local network. Only NotReachable lets the
        // request show the panel.
        EXPECT_EQ(MenuApp::on(mm.noInternetAvailablePanel), r == Reachability::NotReachable);
        // Closing also runs in the two online cases, where the panel never opened, and must simply
        // leave it off.
        mm.nointernetPanelClose();
        EXPECT_FALSE(MenuApp::on(mm.noInternetAvailablePanel));
    }
}

TEST(MenuMessages, ACoinRewardShowsInTheCounterOneFrameLater) {
    MenuApp app;
    MenuManager& mm = app.start();
    app.store->setInt("playerCoins", 1300);
    // The flag is the hand-over between a reward and the menu: the store is written first, then
    // the flag is raised. The next frame copies the stored coins into the label and lowers the
    // flag, so until then the label still shows the starting 1000.
    MenuManager::updateCoins = true;
    EXPECT_EQ(mm.coinText->text, "1000");
    app.t.step();
    EXPECT_EQ(mm.coinText->text, "1300");
    EXPECT_FALSE(MenuManager::updateCoins);
}

TEST(MenuLinks, TheLinksOpenTheirBuildSettingAndNothingWithoutOne) {
    MenuApp app;
    MenuManager& mm = app.start();
    for (const char* name : {"privacyPolicy", "rateUs", "moreGames", "wexleyGame"}) mm.activePanel(name);
    // Compares against the menu's own settings rather than fixed addresses, and in the order in
    // which the names were pressed.
    EXPECT_EQ(app.opened, (std::vector<std::string>{mm.links.privacyPolicyLink, mm.links.rateUsLink, mm.links.moreGamesLink,
                                                    mm.links.sibling("Wexley")}));
    // rfind with position 0 can match only at the very start, so this is a prefix test. It also
    // fails for an empty link, which the comparison above would let through.
    for (const std::string& url : app.opened) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    app.opened.clear();
    mm.links = {};  // what a missing or broken settings file leaves
    app.analytics->clear();
    for (const char* name : {"privacyPolicy", "rateUs", "moreGames", "wexleyGame"}) mm.activePanel(name);
    EXPECT_TRUE(app.opened.empty());
    // Four names but three events, since privacyPolicy has no event of its own.
    EXPECT_EQ(app.analytics->names().size(), 3u);  // the events are still sent
}

TEST(MenuQuit, QuitYesAsksTheAppToQuit) {
    MenuApp app;
    MenuManager& mm = app.start();
    // Quitting is only a request recorded on the device service, which is why the test can carry
    // on and read it. Checking before and after quitNo shows that quitYes is what raises it.
    EXPECT_FALSE(app.device->quit().requested());
    mm.activePanel("quitNo");
    EXPECT_FALSE(app.device->quit().requested());
    mm.activePanel("quitYes");
    EXPECT_TRUE(app.device->quit().requested());
}

TEST(MenuScene, BuildsWithoutErrorsAndWiresEveryField) {
    MenuApp app;
    MenuManager& mm = app.start();
    EXPECT_EQ(app.t.engine.buildErrors(), 0);
    for (Field f : {&MenuManager::menuPanel, &MenuManager::settingsPanel, &MenuManager::quitPanel, &MenuManager::garagePanel,
                    &MenuManager::modeSelectionPanel, &MenuManager::cityModePanel, &MenuManager::modernModePanel,
                    &MenuManager::levelSelectionMainObj, &MenuManager::noAdavailablePanel, &MenuManager::buyBtn,
                    &MenuManager::cityModeContent, &MenuManager::modernModeContent, &MenuManager::LoadingScreenPanel,
                    &MenuManager::noInternetAvailablePanel, &MenuManager::notEnoughCoinsPanel,
                    &MenuManager::carUnlockedCongPanel, &MenuManager::RewardPanel, &MenuManager::leftKey, &MenuManager::rightKey})
        EXPECT_TRUE(mm.*f);
    EXPECT_TRUE(mm.musicSlider && mm.soundSlider && mm.coinText && mm.carPriceText && mm.adtounlock &&
                mm.numOfAdsToUnlockCarText);
    EXPECT_EQ(mm.cars.size(), 14u);
    // One price fewer than cars, because car 1 is owned from the start. Index 0 belongs to car 2
    // and index 12 to car 14; adding a car means adding its price as well.
    EXPECT_EQ(mm.carPrices.size(), 13u);
    // Exactly the first model is on, matching the carCounter of 1 that the menu starts with.
    for (size_t i = 0; i < mm.cars.size(); ++i) EXPECT_EQ(mm.cars[i]->activeSelf(), i == 0) << i;
}

}  // namespace
