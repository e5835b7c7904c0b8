#pragma once
// The play scene's controller: builds the chosen level with the chosen car, owns the leave
// countdown and the move to the next level, and stages every result (pause, completion,
// failure, rewards) through one panel dispatcher.

#include <string>
#include <vector>

#include "menu/build_links.h"
#include "platform/core/behaviour.h"
#include "platform/core/object_template.h"
#include "platform/ui/ui_elements.h"

class GameManager : public platform::Behaviour {
public:
    using Object = platform::Handle<platform::GameObject>;
    using Text = platform::Handle<platform::TextView>;

    /// The controller of the running play scene, set when it is created.
    static platform::Handle<GameManager> instance;

    std::vector<platform::ObjectTemplate> cars;
    Object cityLevels, modernLevels, cityModePos, modernModePos, modernEnv;
    int collisions = 4;
    Object touchimg, steeringimg, ControlCanvas, rccDashboard;
    Text collisiontext;
    Object loadingpanel, pausePanel, failPanel, completePanel, LevelFailedPopUp;
    Text pauseTotalText, failTotalText, completeTotalText, completeLevelScore;
    Object parkingImg, adLoadingPanel, DanceObj, Skipbtn, particleOBJ, fxCamera;
    Object RewardPanel, doubleCoinsBtn, skipLevelBtn, NativeAdCanvas;
    Object adsControlPanel, adsFreeForDayPanel, noInternetPanel;
    Text noOfAdsLeft;
    bool addCoinsBool = true;
    bool nextButtonClicked = false;
    float timecounter = 3.0f;
    /// Stars this run earned (1..3 by its contacts), set when the completion begins.
    int stars = 3;

    // The level run.
    void setLevels();
    void setController(int Index);
    void goToNext();
    void loadingPanel();
    void SkipBtn();

    // Results and panels.
    void activePanel(std::string panelName);
    void showCompletePanel();
    void showFailPanel();
    void showintertisialAd();
    void MediumRectBannerAd();
    void HidemdiumrectAd();
    void showRewardedAd();
    void RewarededDoubleCoin();
    /// The skip-level sequence the reward dispatch starts on `instance`.
    platform::Routine SkippLevel();

    // The watch-ads offer (five paid ads switch ads off for a day).
    void RemoveAdsOnWatchAds();
    void adsFreeForDayClose();
    void adsControlExit();
    void noInternetAvailable();
    void noInternetExit();

    // The sibling games: each logs "Cross_Promo_<game>", then opens its store page.
    /// The store pages the sibling buttons open; set by the scene from the build's links.
    BuildLinks links;
    void AD_Zarnik();
    void AD_Quolby();
    void AD_Ferrand();
    void AD_Tobbit();
    void AD_Wexley();

protected:
    void onCreate() override;
    void onStart() override;
    void onTick() override;

private:
    platform::Routine panelDelay(std::string panelName);
    /// The container of the stored mode's levels, or nullptr for an unknown mode.
    platform::GameObject* levelsOfMode() const;
};
