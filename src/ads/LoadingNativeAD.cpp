/*
 * Ties the ad controller's medium rectangle to the on and off state of one object: switching on
 * tests the scene and the remote switches, switching off tests neither.
 */
#include "ads/LoadingNativeAD.h"

#include "ads/AdsManager.h"
#include "platform/core/engine.h"
#include "services/FirebaseManager.h"

using namespace platform;

void LoadingNativeAD::onEnable() {
    FirebaseManager* f = FirebaseManager::Instance.get();
    if (!f) return;
    const std::string& scene = engine().activeSceneName();
    // Evaluated once per switch-on, so a remote switch that changes later has no effect here until
    // the next one.
    const bool wanted = (scene == "Main Menu" && f->mainMenuAds && f->isMediumRectBanner) ||
                        (scene == "buspark" && f->isgameplayads && f->isMediumRectBanner);
    if (!wanted) return;
    Debug::LogError("Ad Show");
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowMediumRectBanner();
}

void LoadingNativeAD::onDisable() {
    // Whatever the scene and switches.
    if (AdsManager* ads = AdsManager::Instance.get()) ads->HideMediumRectBanner();
}
