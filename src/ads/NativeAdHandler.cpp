/*
 * Takes one native ad from the scene test to the filled views. onStart picks the scenes, the
 * NativeAd routine waits for the remote settings and then for the network, RequestNativeAd sends
 * the request, and the answer comes back through a callback into one of the two Handle methods.
 * The routine and its network callback meet only in the ad controller's isAdsInitialized flag.
 * Meanwhile onTick can switch the whole object off.
 */
#include "ads/NativeAdHandler.h"

#include "ads/AdsManager.h"
#include "platform/core/engine.h"
#include "services/FirebaseManager.h"

using namespace platform;

namespace {

FirebaseManager* remote() {
    return FirebaseManager::Instance.get();
}
bool remoteNativeAd() {
    return remote() && remote()->isNativeAd;
}

}  // namespace

void NativeAdHandler::onStart() {
    // Read now: before the first fetch the menu and play switches read false.
    const std::string& scene = engine().activeSceneName();
    FirebaseManager* f = remote();
    if (scene == "Loading" || (scene == "Main Menu" && f && f->mainMenuAds) ||
        (scene == "buspark" && f && f->isgameplayads))
        startSequence(NativeAd());
}

Routine NativeAdHandler::NativeAd() {
    co_await waitUntil([] { return remote() && remote()->admobAds && FirebaseManager::isVariablesFetched; });
    if (auto* p = engine().serviceFor<PrimaryAdNetwork>("the primary ad network"))
        p->initialize([](const AdInitializationStatus&) {
            // The status is not looked at: any answer counts as initialized.
            if (AdsManager* ads = AdsManager::Instance.get()) ads->isAdsInitialized = true;
        });
    // Passes at once when the flag is already set, whoever set it. The controller is tested again
    // on each check because it may not exist yet.
    co_await waitUntil([] { return AdsManager::Instance && AdsManager::Instance->isAdsInitialized; });
    if (remoteNativeAd()) RequestNativeAd();
}

void NativeAdHandler::RequestNativeAd() {
    AdsManager* ads = AdsManager::Instance.get();
    if (AdsManager::isAdsRemovedByReward || !remoteNativeAd() || !ads || !AdsManager::isNetConnected) return;
    auto* p = engine().serviceFor<PrimaryAdNetwork>("the primary ad network");
    if (!p) return;
    // The answer may arrive after this component is gone, so the callbacks hold a handle instead
    // of a raw this; when it gives null the answer is dropped.
    Handle<NativeAdHandler> self(this);
    p->loadNative(
        ads->admobNativeId, AdRequest{},
        [self](std::shared_ptr<platform::NativeAd> ad) {
            if (NativeAdHandler* h = self.get()) h->HandleNativeAdLoaded(std::move(ad));
        },
        [self](const AdError& e) {
            if (NativeAdHandler* h = self.get()) h->HandleAdFailedToLoad(e);
        });
    Debug::LogError("Native ad loading");
}

void NativeAdHandler::HandleNativeAdLoaded(std::shared_ptr<platform::NativeAd> ad) {
    Debug::LogError("Native ad loaded.");
    // Kept in the member so that the ad outlives this callback while its views are on screen.
    nativeAd = std::move(ad);
    if (PictureView* v = AdIconTexture.get()) v->setPicture(nativeAd->icon());
    if (TextView* v = AdHeadline.get()) v->text = nativeAd->headline();
    if (TextView* v = AdDescription.get()) v->text = nativeAd->body();
    if (PictureView* v = AdImage.get()) v->setPicture(nativeAd->adChoicesLogo());
    // A view that is not set gives an empty handle, which is still passed to registerView; a false
    // result is logged and the panel is shown all the same.
    auto objectOf = [](auto& view) {
        return view ? Handle<GameObject>(&view->gameObject()) : Handle<GameObject>();
    };
    if (!nativeAd->registerView(NativeView::Icon, objectOf(AdIconTexture)))
        Debug::Log("error registering icon");
    if (!nativeAd->registerView(NativeView::Headline, objectOf(AdHeadline)))
        Debug::Log("error registering headline");
    if (!nativeAd->registerView(NativeView::Body, objectOf(AdDescription)))
        Debug::Log("error registering description");
    if (GameObject* o = AdLoaded.get()) o->setActive(true);
    if (GameObject* o = AdLoading.get()) o->setActive(false);
}

// The placeholder stays on, since AdLoading is switched off only on success, and no second request
// is made from here.
void NativeAdHandler::HandleAdFailedToLoad(const AdError& error) {
    Debug::Log("Native ad failed to load: " + error.message);
}

void NativeAdHandler::onTick() {
    // Nothing switches it on again: with its object off it no longer ticks.
    if (AdsManager::isAdsRemovedByReward || !AdsManager::isNetConnected) gameObject().setActive(false);
}
