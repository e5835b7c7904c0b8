// The menu scene's start, its frame tick, the settings sliders, the message panels, the
// analytics-only buttons and the ad hooks (banners, interstitial, the free-coins video).

#include "menu/MenuManager.h"

#include "ads/AdsManager.h"
#include "menu/menu_support.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "platform/store/store.h"
#include "progress/keys.h"
#include "services/FirebaseManager.h"

using namespace platform;
using namespace menu_support;

Handle<MenuManager> MenuManager::instance;
bool MenuManager::updateCoins = false;

// Set at creation, before the start code runs, so code that reads `instance` finds the newest
// controller.
void MenuManager::onCreate() { instance = this; }

void MenuManager::onStart() {
    if (AdsManager* a = ads()) a->HideBanner();
    startLoading = false;
    counter = 5.0f;
    // Static, so a raise from before this scene carries over; the label is written from the store
    // below, so lowering the flag here loses nothing.
    updateCoins = false;
    if (remoteOn(&FirebaseManager::mainMenuAds))
        if (AdsManager* a = ads()) a->ShowBanner();
    // The first start of the game: everything else relies on absent keys reading 0.
    if (!Store::HasKey(progress::kPlayerCoins)) {
        // The coin key doubles as the first-start mark and is written last, so a start cut short
        // before it seeds all three again.
        Store::SetInt(progress::kCityCompLevels, progress::kFirstCompLevels);
        Store::SetInt(progress::kModernCompLevels, progress::kFirstCompLevels);
        Store::SetInt(progress::kPlayerCoins, progress::kFirstPlayerCoins);
    }
    // The listeners hold a handle, not `this`, and test it on each call, so a slider event after
    // the controller is gone does nothing.
    Handle<MenuManager> self = this;
    if (Slider* s = musicSlider.get())
        s->addListener([self](float) {
            if (MenuManager* m = self.get()) m->ValueChangeCheck();
        });
    if (Slider* s = soundSlider.get())
        s->addListener([self](float) {
            if (MenuManager* m = self.get()) m->soundValueChangeCheck();
        });
    write(coinText, std::to_string(Store::GetInt(progress::kPlayerCoins)));
    carCounter = 1;
    // Must precede the check, which looks only for the key's presence and would otherwise offer
    // the car for sale.
    Store::SetInt(progress::unlockCarKey(progress::kFirstOwnedCar), progress::kCarOwned);
    checkIfCarIsBought(carCounter);
    rewardedAdsToUnlockCar();
}

void MenuManager::onTick() {
    // The countdown to the play scene; the load is asked for again each frame until it happens.
    if (startLoading) {
        // levelSelect only raises the flag; the 5 seconds set at start are used up here, one frame
        // time per tick, about 300 ticks at 60 a second.
        counter -= float(Time::deltaTime());
        if (counter < 0.0f) engine().loadScene("buspark");
    }
    if (updateCoins) {
        // Shows the stored total, not an amount added, so several payments between two ticks need
        // one rewrite.
        write(coinText, std::to_string(Store::GetInt(progress::kPlayerCoins)));
        updateCoins = false;
    }
}

// Without both a slider and an audio source nothing changes, the stored volume included.
void MenuManager::setVolume(const Handle<Slider>& slider) {
    const Slider* s = slider.get();
    AudioSource* audio = engine().findObjectOfType<AudioSource>();
    if (!s || !audio) return;
    audio->setVolume(s->value());
    Store::SetFloat(progress::kVol, s->value());
}

void MenuManager::ValueChangeCheck() { setVolume(musicSlider); }
void MenuManager::soundValueChangeCheck() { setVolume(soundSlider); }

void MenuManager::ShowInterstialAd() {
    if (remoteOn(&FirebaseManager::mainMenuAds) && remoteOn(&FirebaseManager::isinterstitialAd))
        if (AdsManager* a = ads()) a->ShowInterstitialAdPriority();
}

void MenuManager::MediumRectBannerAd() {
    if (remoteOn(&FirebaseManager::mainMenuAds) && remoteOn(&FirebaseManager::isMediumRectBanner))
        if (AdsManager* a = ads()) a->ShowMediumRectBanner();
}

// No switch is tested, unlike for showing: a banner put up while the switches were on can still be
// taken down after they go off.
void MenuManager::HidemdiumrectAd() {
    if (AdsManager* a = ads()) a->HideMediumRectBanner();
}

void MenuManager::notEnoughCoinsPanelShow() { show(notEnoughCoinsPanel, true); }
void MenuManager::notEnoughCoinsPanelClose() { show(notEnoughCoinsPanel, false); }
void MenuManager::nointernetPanelShow() {
    if (!AdsManager::isNetConnected) show(noInternetAvailablePanel, true);
}
void MenuManager::nointernetPanelClose() { show(noInternetAvailablePanel, false); }
void MenuManager::noAdAvailableShow() { show(noAdavailablePanel, true); }
void MenuManager::noAdAvailableClose() { show(noAdavailablePanel, false); }

void MenuManager::RewardPanelShow() { show(RewardPanel, true); }
void MenuManager::RewardPanelClose() { show(RewardPanel, false); }
// The reward type is not set here: rewardedAds leaves UnlockCar in the ad controller, so a coin
// button has to set its own type before this call.
void MenuManager::showRewardedAd() {
    if (AdsManager* a = ads()) a->ShowRewardedAdPriority();
}

void MenuManager::playbtnPressed() { logEvent("Play_Button_Pressed"); }
void MenuManager::garagebtnPressed() { logEvent("Garage_Button_Pressed"); }
void MenuManager::garageSelectbtnPressed() { logEvent("Garage_Select_Button_Pressed"); }

void MenuManager::open(const std::string& url) const {
    if (!url.empty()) Device::openUrl(url);
}
