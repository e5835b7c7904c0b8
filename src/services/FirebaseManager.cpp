#include "services/FirebaseManager.h"

#include "platform/analytics/analytics_recorder.h"
#include "platform/core/class_registry.h"
#include "platform/core/engine.h"

using namespace platform;

Handle<FirebaseManager> FirebaseManager::Instance;
bool FirebaseManager::isInitialized = false;
bool FirebaseManager::isVariablesFetched = false;

void FirebaseManager::onStart() {
    if (!Instance) {
        Instance = this;
        engine().keepAcrossLoads(gameObject());
    } else {
        // A scene brought a second controller: it goes before its first tick, so it can never
        // start the services again behind the live one's back.
        engine().destroy(gameObject());
    }
    // Either way the flags start over; the live controller raises them again after the
    // connection next comes back.
    isInitialized = false;
    isVariablesFetched = false;
}

void FirebaseManager::LogCustomEvent(const std::string& eventName) {
    Debug::Log(eventName);
    // Without an analytics service the event ends in the log alone.
    if (auto* analytics = engine().service<AnalyticsRecorder>()) analytics->logEvent(eventName);
}

void FirebaseManager::LogCustomEvent(const std::string& modeName, const std::string& levelStatus, int levelNo) {
    LogCustomEvent(modeName + "_" + levelStatus + "_" + std::to_string(levelNo));
}

void FirebaseManager::registerClass() {
    ClassRegistry::global().define<FirebaseManager>("FirebaseManager", [](ClassDef<FirebaseManager>& c) {
        // Ahead of every scene behaviour, which read its settings in their own ticks.
        c.priority(-100)
            .instance(&FirebaseManager::Instance)
            .staticField("isInitialized", &FirebaseManager::isInitialized)
            .staticField("isVariablesFetched", &FirebaseManager::isVariablesFetched)
            .field("adsPriority", &FirebaseManager::adsPriority)
            .field("admobAds", &FirebaseManager::admobAds)
            .field("unityAds", &FirebaseManager::unityAds)
            .field("fbAds", &FirebaseManager::fbAds)
            .field("mainMenuAds", &FirebaseManager::mainMenuAds)
            .field("gamePlaySmallBanner", &FirebaseManager::gamePlaySmallBanner)
            .field("ModernModeAd", &FirebaseManager::ModernModeAd)
            .field("CarSelectionAd", &FirebaseManager::CarSelectionAd)
            .field("adaptivebannerad", &FirebaseManager::adaptivebannerad)
            .field("isNativeAd", &FirebaseManager::isNativeAd)
            .field("isAppOpenAd", &FirebaseManager::isAppOpenAd)
            .field("isgameplayads", &FirebaseManager::isgameplayads)
            .field("istaptostart", &FirebaseManager::istaptostart)
            .field("isMediumRectBanner", &FirebaseManager::isMediumRectBanner)
            .field("Enable_GDPR_in_Game", &FirebaseManager::Enable_GDPR_in_Game)
            .field("isinterstitialAd", &FirebaseManager::isinterstitialAd)
            .field("crossPromoImg", &FirebaseManager::crossPromoImg)
            .field("imgLink", &FirebaseManager::imgLink)
            .field("crossPromoImgModeSelection", &FirebaseManager::crossPromoImgModeSelection)
            .field("crossPromoImageLinkModeSelection", &FirebaseManager::crossPromoImageLinkModeSelection);
        // Only the one-name form: the control wiring passes at most one argument.
        c.op("LogCustomEvent", static_cast<void (FirebaseManager::*)(const std::string&)>(
                                   &FirebaseManager::LogCustomEvent));
    });
}
