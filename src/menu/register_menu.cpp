/*
 * Registers six menu classes by name in the global class registry and connects the menu to the
 * reward dispatch. registerMenu() hands each class over with a function that receives its ClassDef
 * and lists the fields and operations to expose. connectRewards() then assigns three callbacks on
 * the global RewardReceivers. Two of them look up the live MenuManager when they run, so they can
 * be assigned before any menu exists, while the third only raises a static flag.
 */
#include "menu/register_menu.h"

#include "ads/RewardReceivers.h"
#include "menu/GetImageFromURL.h"
#include "menu/CarSpecs.h"
#include "menu/CarSpecsGamePlay.h"
#include "menu/ColorPicker.h"
#include "menu/Loading.h"
#include "menu/MenuManager.h"
#include "platform/core/class_registry.h"

using platform::ClassDef;
using platform::ClassRegistry;

namespace {

void defineLoading(ClassDef<Loading>& c) {
    FIELD(c, LoadingSceneName);
    FIELD(c, sliderBar);
    FIELD(c, TapToStart);
    FIELD(c, counter);
    OP(c, LoadScene);
}

void defineMenuManager(ClassDef<MenuManager>& c) {
    // The scene controller starts before the behaviours that rely on it.
    c.priority(-100);
    FIELD(c, leftKey);
    FIELD(c, rightKey);
    // connectRewards() reads this same static `instance`; while it gives null, the two reward
    // callbacks aimed at the controller do nothing.
    INSTANCE(c, instance);
    FIELD(c, musicSlider);
    FIELD(c, soundSlider);
    FIELD(c, menuPanel);
    FIELD(c, settingsPanel);
    FIELD(c, quitPanel);
    FIELD(c, garagePanel);
    FIELD(c, modeSelectionPanel);
    FIELD(c, cityModePanel);
    FIELD(c, modernModePanel);
    FIELD(c, levelSelectionMainObj);
    FIELD(c, noAdavailablePanel);
    FIELD(c, buyBtn);
    FIELD(c, cityModeContent);
    FIELD(c, modernModeContent);
    FIELD(c, carUnlockedCongPanel);
    FIELD(c, RewardPanel);
    FIELD(c, numOfAdsToUnlockCarText);
    FIELD(c, adtounlock);
    FIELD(c, carPriceText);
    FIELD(c, coinText);
    FIELD(c, carCounter);
    FIELD(c, LoadingScreenPanel);
    // The flag belongs to the class rather than to one controller, so it goes through
    // STATIC_FIELD; the reward dispatch raises the same flag.
    STATIC_FIELD(c, updateCoins);
    FIELD(c, counter);
    FIELD(c, startLoading);
    FIELD(c, noInternetAvailablePanel);
    FIELD(c, notEnoughCoinsPanel);
    OP(c, activePanel);
    OP(c, loadingPanel);
    OP(c, ValueChangeCheck);
    OP(c, soundValueChangeCheck);
    OP(c, ShowInterstialAd);
    OP(c, MediumRectBannerAd);
    OP(c, HidemdiumrectAd);
    OP(c, notEnoughCoinsPanelShow);
    OP(c, notEnoughCoinsPanelClose);
    OP(c, nointernetPanelShow);
    OP(c, nointernetPanelClose);
    OP(c, noAdAvailableShow);
    OP(c, noAdAvailableClose);
    OP(c, playbtnPressed);
    OP(c, garagebtnPressed);
    OP(c, garageSelectbtnPressed);
    OP(c, RewardPanelShow);
    // Also reached without the registry: connectRewards() calls this method directly, as it does
    // updateRewardedAdsToUnlockCar().
    OP(c, RewardPanelClose);
    OP(c, showRewardedAd);
    OP(c, checkIfCarIsBought);
    OP(c, nextCar);
    OP(c, previousCar);
    OP(c, purchaseCar);
    OP(c, rewardedAds);
    OP(c, rewardedAdsToUnlockCar);
    OP(c, updateRewardedAdsToUnlockCar);
    OP(c, carUnlockPanelClose);
    OP(c, unlockLevels);
    OP(c, levelSelect);
    OP(c, AD_Zarnik);
    OP(c, AD_Quolby);
    OP(c, AD_Ferrand);
    OP(c, AD_Tobbit);
    OP(c, AD_Wexley);
}

void defineCarSpecs(ClassDef<CarSpecs>& c) {
    // paint_support::bodyOf() picks these four members by name, car 1 first, so renaming one here
    // and in the class breaks that template for this controller.
    FIELD(c, cars1Material);
    FIELD(c, cars2Material);
    FIELD(c, cars3Material);
    FIELD(c, cars4Material);
    FIELD(c, colorBar);
    FIELD(c, backBar);
    OP(c, Color);
    OP(c, Tattoo);
    OP(c, DisableBars);
    OP(c, colorSelect);
}

void defineCarSpecsGamePlay(ClassDef<CarSpecsGamePlay>& c) {
    // The same four names as in CarSpecs, which is what lets bodyOf() accept either controller
    // type.
    FIELD(c, cars1Material);
    FIELD(c, cars2Material);
    FIELD(c, cars3Material);
    FIELD(c, cars4Material);
    OP(c, colorSelect);
}

void defineColorPicker(ClassDef<ColorPicker>& c) {
    FIELD(c, showPicker);
    FIELD(c, clickDown);
    FIELD(c, positionLeft);
    FIELD(c, positionTop);
    FIELD(c, textureWidth);
    FIELD(c, textureHeight);
}

/// The menu's receivers of the reward dispatch; those on the controller act on the live one only.
void connectRewards(RewardReceivers& to) {
    // Wraps an action on the controller in a callback without parameters. The action is copied
    // into the callback, because this lambda's own argument is gone by the time a reward arrives.
    // The instance is read on each call instead of being captured, so the callback holds no
    // pointer to a controller from a closed menu.
    auto onController = [](auto action) {
        return [action] {
            if (MenuManager* m = MenuManager::instance.get()) action(*m);
        };
    };
    // Class-wide: raised even while no menu is open, its next start lowers it.
    to.menuUpdateCoins = [] { MenuManager::updateCoins = true; };
    to.menuHideRewardPanel = onController([](MenuManager& m) { m.RewardPanelClose(); });
    to.menuUnlockCar = onController([](MenuManager& m) { m.updateRewardedAdsToUnlockCar(); });
}

}  // namespace

void registerMenu() {
    ClassRegistry& r = ClassRegistry::global();
    r.define<Loading>("Loading", defineLoading);
    r.define<MenuManager>("MenuManager", defineMenuManager);
    r.define<CarSpecs>("CarSpecs", defineCarSpecs);
    r.define<CarSpecsGamePlay>("CarSpecsGamePlay", defineCarSpecsGamePlay);
    r.define<ColorPicker>("ColorPicker", defineColorPicker);
    // Plain assignments to the receivers, so a second run replaces the callbacks with equal ones
    // and no reward is answered twice.
    connectRewards(RewardReceivers::global());
    r.define<GetImageFromURL>("GetImageFromURL", [](ClassDef<GetImageFromURL>& c) {
        FIELD(c, rawImage);
        FIELD(c, rawImageModeSelection);
        FIELD(c, crossPromoLink);
        FIELD(c, crossPromoLinkModeSelection);
        OP(c, OpenStore);
        OP(c, OpenStoreModeSelection);
    });
}
