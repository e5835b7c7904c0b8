#pragma once
// The menu scene's controller: it owns every panel of "Main Menu" (main menu, settings, quit,
// garage, mode selection, the two level lists, the loading screen and the message panels),
// switches them through one panel dispatcher, runs the timed panel change and the countdown to
// the play scene, and writes the hand-over keys ("carNo", "modeName", "levelNo") the play scene
// reads. Scene controls call its operations; the ad controller reads `instance` and raises
// `updateCoins` when it pays coins.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "menu/build_links.h"
#include "platform/core/behaviour.h"
#include "platform/core/routine.h"
#include "platform/ui/ui_elements.h"

class MenuManager : public platform::Behaviour {
public:
    using Object = platform::Handle<platform::GameObject>;
    using Text = platform::Handle<platform::TextView>;

    Object leftKey, rightKey;
    /// The live controller of the menu scene, set when it is created.
    static platform::Handle<MenuManager> instance;
    /// The garage's car models: car n is element n - 1.
    std::vector<Object> cars;
    /// Coin prices: car n costs element n - 2 (car 1 is free).
    std::vector<int32_t> carPrices;
    platform::Handle<platform::Slider> musicSlider, soundSlider;
    Object menuPanel, settingsPanel, quitPanel, garagePanel, modeSelectionPanel;
    Object cityModePanel, modernModePanel, levelSelectionMainObj, noAdavailablePanel, buyBtn;
    /// Parents of each mode's level buttons: child i is level i + 1.
    Object cityModeContent, modernModeContent;
    Object carUnlockedCongPanel, RewardPanel;
    Text numOfAdsToUnlockCarText, adtounlock, carPriceText, coinText;
    /// The car on show, 1-based.
    int32_t carCounter = 1;
    Object LoadingScreenPanel;
    /// When raised, the next frame tick shows the stored coins and lowers it.
    static bool updateCoins;
    /// Seconds left of the countdown to the play scene, which runs while `startLoading`.
    float counter = 5.0f;
    bool startLoading = false;
    Object noInternetAvailablePanel, notEnoughCoinsPanel;
    /// The outside pages the links open; empty addresses open nothing.
    BuildLinks links;

    // Panels and settings.
    void activePanel(std::string panelName);
    /// The timed panel change for the panel name set just before it starts.
    platform::Routine loadingPanel();
    void ValueChangeCheck();
    void soundValueChangeCheck();
    void ShowInterstialAd();
    void MediumRectBannerAd();
    void HidemdiumrectAd();
    void notEnoughCoinsPanelShow();
    void notEnoughCoinsPanelClose();
    void nointernetPanelShow();
    void nointernetPanelClose();
    void noAdAvailableShow();
    void noAdAvailableClose();
    void playbtnPressed();
    void garagebtnPressed();
    void garageSelectbtnPressed();

    // Coins for a video: the free-coins offer.
    void RewardPanelShow();
    void RewardPanelClose();
    /// Asks the ad controller for a rewarded video; what it pays is the reward type the button
    /// set (the free-coins offer sets fixed coins).
    void showRewardedAd();

    // Garage.
    /// What the price label reads for a car the price list does not cover.
    static const char* const kNotForSale;
    /// Shows the buy control, its price and the video progress of car `carNo`, or hides the
    /// control when the car is owned.
    void checkIfCarIsBought(int carNo);
    /// The arrows: the next or previous car on show, no wrap-around at either end.
    void nextCar();
    void previousCar();
    /// Buys the car on show when the coins reach its price, else shows the message panel.
    void purchaseCar();
    /// Asks for a rewarded video that counts towards unlocking the car on show.
    void rewardedAds();
    /// Stores the videos that unlock cars 2 to 14 where no count is stored yet.
    void rewardedAdsToUnlockCar();
    /// A paid video for the car on show: one more watched, or the one that unlocks it.
    void updateRewardedAdsToUnlockCar();
    void carUnlockPanelClose();
    /// Coins car `carNo` costs; none for car 1 and for cars the price list does not cover.
    std::optional<int32_t> priceOf(int carNo) const;

    // Mode and level selection.
    /// Takes lock marks and markers off the unlocked level buttons of both modes.
    void unlockLevels();
    /// Stores level `lvlNo` (1-based) and starts the countdown to the play scene.
    void levelSelect(int lvlNo);

    // The sibling games: each logs "Cross_Promo_<game>", then opens its store page.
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
    /// Opens `url` through the device; an empty one (no build setting) opens nothing.
    void open(const std::string& url) const;
    void setVolume(const platform::Handle<platform::Slider>& slider);

    std::string _currentPanel;
};
