#pragma once
// Where a paid rewarded ad lands outside the ad controller: the receivers in the scene
// controllers of the Main Menu and the play scene. The folder that owns each controller fills
// its entries once, when it registers its classes, so the advertising folder depends on neither.
// Each entry acts on the live controller of the current scene through its class-wide reference
// and does nothing when there is none; an entry nobody filled is skipped by the dispatch.

#include <functional>

struct RewardReceivers {
    // The Main Menu's controller (MenuManager.instance), filled by the menu folder.
    /// Raises the menu's class-wide `updateCoins`: the coin text refreshes at its next tick.
    std::function<void()> menuUpdateCoins;
    /// Switches the menu controller's `RewardPanel` off.
    std::function<void()> menuHideRewardPanel;
    /// The garage's `updateRewardedAdsToUnlockCar`: one more watched video for the car on show.
    std::function<void()> menuUnlockCar;

    // The play scene's controller (GameManager.instance), filled by the play folder.
    /// `RemoveAdsOnWatchAds`: one more watched ad of the ad-free-day offer.
    std::function<void()> playRemoveAdsOnWatchAds;
    /// Starts the `SkippLevel` sequence.
    std::function<void()> playSkippLevel;
    /// `RewarededDoubleCoin`: the complete panel shows the doubled reward.
    std::function<void()> playRewarededDoubleCoin;
    /// Switches the play controller's `RewardPanel` off.
    std::function<void()> playHideRewardPanel;

    /// The process-wide table the dispatch reads.
    static RewardReceivers& global();
};
