// The panel dispatcher and the timed panel change behind the loading screen.

#include "menu/MenuManager.h"
#include "menu/menu_support.h"
#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "platform/store/store.h"
#include "progress/keys.h"

using namespace platform;
using namespace menu_support;

// Each name switches just the panels its branch lists, so a branch relies on which panels can be
// open when its button is tapped; an unknown name does nothing. Garage and mode changes go through
// loadingPanel, the others take effect at once.
void MenuManager::activePanel(std::string panelName) {
    // The garage and the mode selection are reached through the loading screen.
    auto throughLoading = [this](const char* name) {
        show(LoadingScreenPanel, true);
        // Set before the routine starts, which takes no argument: it reads this name after its
        // wait, so the name held by then decides which panel opens.
        _currentPanel = name;
        startSequence(loadingPanel());
    };
    auto modeChosen = [this](const char* event, std::string_view mode, const Object& list) {
        // ShowInterstialAd tests mainMenuAds and isinterstitialAd itself, so three switches must
        // be on for an ad here.
        if (remoteOn(&FirebaseManager::ModernModeAd)) ShowInterstialAd();
        logEvent(event);
        // levelSelect reads this key to pick its event, so it is stored before the level list can
        // be tapped.
        Store::SetString(progress::kModeName, mode);
        show(levelSelectionMainObj, true);
        show(list, true);
        show(modeSelectionPanel, false);
    };
    if (panelName == "mainPanel") {
        show(menuPanel, true);
        show(garagePanel, false);
        show(settingsPanel, false);
        show(quitPanel, false);
    } else if (panelName == "settingsPanel") {
        logEvent("Settings_Button_Pressed");
        show(settingsPanel, true);
        show(menuPanel, false);
    } else if (panelName == "settingsBack") {
        show(menuPanel, true);
        show(settingsPanel, false);
    } else if (panelName == "quitPanel") {
        logEvent("Quit_Button_Pressed");
        ShowInterstialAd();
        show(quitPanel, true);
        show(menuPanel, false);
    } else if (panelName == "quitNo") {
        show(menuPanel, true);
        show(quitPanel, false);
    } else if (panelName == "quitYes") {
        Device::quit();
    } else if (panelName == "garagePanel" || panelName == "modePanel") {
        if (remoteOn(&FirebaseManager::CarSelectionAd) && remoteOn(&FirebaseManager::mainMenuAds)) ShowInterstialAd();
        throughLoading(panelName == "garagePanel" ? "garagePanel" : "modePanel");
    } else if (panelName == "garageBack" || panelName == "modeBack") {
        // The way back takes the same loading detour but asks for no ad.
        throughLoading(panelName == "garageBack" ? "garageBack" : "modeBack");
    } else if (panelName == "cityPanel") {
        modeChosen("City_Mode_Selected", progress::kModeCity, cityModePanel);
    } else if (panelName == "modernPanel") {
        modeChosen("Modern_Mode_Selected", progress::kModeModern, modernModePanel);
    } else if (panelName == "cityBack" || panelName == "modernBack") {
        show(modeSelectionPanel, true);
        show(levelSelectionMainObj, false);
        show(panelName == "cityBack" ? cityModePanel : modernModePanel, false);
    } else if (panelName == "privacyPolicy") {
        open(links.privacyPolicyLink);
    } else if (panelName == "rateUs") {
        logEvent("Rate_Us_Button_Pressed");
        open(links.rateUsLink);
    } else if (panelName == "moreGames") {
        logEvent("More_Games_Button_Pressed");
        open(links.moreGamesLink);
    } else if (panelName == "wexleyGame") {
        // Opens the same page as AD_Wexley but logs its own event, so taps from the mode selection
        // are counted apart.
        logEvent("Cross_Promo_From_Mode_Selection_Pressed");
        open(links.sibling("Wexley"));
    }
}

Routine MenuManager::loadingPanel() {
    // Nothing is switched for 3 seconds of game time; the old panel stays on behind the loading
    // screen until then.
    co_await waitGameSeconds(3.0);
    show(LoadingScreenPanel, false);
    // Each name is tested in turn; a frame passes after a match before the next test.
    if (_currentPanel == "garagePanel") {
        show(garagePanel, true);
        show(menuPanel, false);
        co_await waitFrame();
    }
    if (_currentPanel == "modePanel") {
        // Runs before the mode selection shows, so the buttons match the stored counts by the time
        // a level list opens.
        unlockLevels();
        Store::SetInt(progress::kCarNo, carCounter);
        logEvent("Car_Selected_" + std::to_string(carCounter));
        show(modeSelectionPanel, true);
        show(garagePanel, false);
        co_await waitFrame();
    }
    if (_currentPanel == "garageBack") {
        show(menuPanel, true);
        show(garagePanel, false);
        co_await waitFrame();
    }
    // Leads to the main menu, not to the garage the mode selection was opened from; being the last
    // test, it needs no frame wait.
    if (_currentPanel == "modeBack") {
        show(menuPanel, true);
        show(modeSelectionPanel, false);
    }
}
