/*
 * Copies the native ad held by the ad controller into this panel's views. Switching on leads to
 * showIfLoaded, at once or through one delayed call, and from there to ShowNativeAd, which fills
 * the views and then registers the same ones with the ad.
 */
#include "ads/NativeAdManager.h"

#include "ads/AdsManager.h"

using namespace platform;

void NativeAdManager::onEnable() {
    if (!AdsManager::Instance) {
        // The delayed call does not schedule another: with still no controller after 5 s, the
        // panel waits for its next switch-on.
        schedule("call", 5.0, [this] { call(); });
        return;
    }
    showIfLoaded();
}

void NativeAdManager::call() {
    if (AdsManager::Instance) showIfLoaded();
}

void NativeAdManager::showIfLoaded() {
    AdsManager* ads = AdsManager::Instance.get();
    // This is the controller's flag, not this component's unused field of the same name.
    if (!ads || !ads->NativeAdLoaded) return;
    if (GameObject* p = parent.get()) p->setActive(true);
    ShowNativeAd(parent, AdIconTexture, AdHeadline, AdDescription, CallToAction, icon);
}

// The container argument is ignored here; showIfLoaded has already switched it on.
void NativeAdManager::ShowNativeAd(Object, Picture adicontexture, Text adHeadlineText, Text AddescriptionText,
                                   Text CallToActionText, Picture AdChoiceIcon) {
    AdsManager* ads = AdsManager::Instance.get();
    NativeAd* ad = ads ? ads->nativeAd.get() : nullptr;
    if (!ad) return;
    if (PictureView* v = adicontexture.get()) v->setPicture(ad->icon());
    if (PictureView* v = AdChoiceIcon.get()) v->setPicture(ad->adChoicesLogo());
    if (TextView* v = adHeadlineText.get()) v->text = ad->headline();
    if (TextView* v = CallToActionText.get()) v->text = ad->callToAction();
    if (TextView* v = AddescriptionText.get()) v->text = ad->advertiser();
    // Each filled view is the ad's view of its role, so a tap on it reaches the advertiser.
    auto objectOf = [](auto& view) {
        return view ? Handle<GameObject>(&view->gameObject()) : Handle<GameObject>();
    };
    ad->registerView(NativeView::Icon, objectOf(adicontexture));
    ad->registerView(NativeView::Headline, objectOf(adHeadlineText));
    ad->registerView(NativeView::Advertiser, objectOf(AddescriptionText));
    ad->registerView(NativeView::CallToAction, objectOf(CallToActionText));
}
