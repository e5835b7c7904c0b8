#include "services/FirebaseManager.h"

#include "platform/analytics/analytics_service.h"
#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "platform/remote/remote_settings.h"

using namespace platform;

Handle<FirebaseManager> FirebaseManager::Instance;
bool FirebaseManager::isInitialized = false;
bool FirebaseManager::isVariablesFetched = false;

void FirebaseManager::onStart() {
    if (!Instance) {
        Instance = this;
        engine().keepAcrossLoads(gameObject());
        isInitialized = false;
        isVariablesFetched = false;
    } else {
        // A scene brought a second controller: it goes before its first tick, so it can never
        // start the services again behind the live one's back, and it leaves the live one's
        // flags alone (clearing them would hold every waiter until the connection next drops).
        engine().destroy(gameObject());
    }
}

void FirebaseManager::onTick() {
    // Without a device there is no connectivity to follow (an engine built for a test): the
    // flags stay as they are.
    auto* device = engine().service<DeviceService>();
    if (!device) return;
    if (device->reachability() != Reachability::NotReachable) {
        // Once per period of connectivity, however long the dependency check takes.
        if (!isStartInitializeFirebase) {
            FireBaseInitilization();
            isStartInitializeFirebase = true;
        }
        return;
    }
    isStartInitializeFirebase = false;
    isInitialized = false;
    isVariablesFetched = false;
}

void FirebaseManager::FireBaseInitilization() {
    RemoteSettings* remote = engine().service<RemoteSettings>();
    if (!remote) return onDependencies(DependencyStatus::Missing);
    Handle<FirebaseManager> self = this;
    remote->checkDependencies([self](DependencyStatus status) {
        if (FirebaseManager* live = self.get()) live->onDependencies(status);
    });
}

void FirebaseManager::onDependencies(DependencyStatus status) {
    RemoteSettings* remote = engine().service<RemoteSettings>();
    if (status != DependencyStatus::Available || !remote) {
        Debug::LogError("Could not resolve all Firebase dependencies: " +
                        std::string(dependencyStatusName(remote ? status : DependencyStatus::Missing)));
        isInitialized = false;
        return;
    }
    remote->setDefaults({
        {"AdsPriority", 1},
        {"admobAds", true},
        {"unityAds", true},
        {"fbAds", true},
        {"mainMenuAds", true},
        {"gamePlaySmallBanner", true},
        {"crossPromoImage", std::string()},
        {"crossPromoImageLink", std::string()},
        {"crossPromoImgModeSelection", std::string()},
        {"crossPromoImageLinkModeSelection", std::string()},
    });
    Debug::Log("Remote-Config Ready!");
    FetchRemoteConfigDataAsync();
    Debug::Log("Firebase Successfully Initialized...");
    LogCustomEvent("Game_is_Started");
    isInitialized = true;
}

void FirebaseManager::LogCustomEvent(const std::string& eventName) {
    Debug::Log(eventName);
    // The service journals the event itself; a run with only the journal keeps it there, and a
    // run with neither ends it in the log alone.
    if (auto* analytics = engine().service<AnalyticsService>())
        analytics->logEvent(eventName);
    else if (auto* journal = engine().service<AnalyticsRecorder>())
        journal->logEvent(eventName);
}

void FirebaseManager::LogCustomEvent(const std::string& modeName, const std::string& levelStatus, int levelNo) {
    LogCustomEvent(modeName + "_" + levelStatus + "_" + std::to_string(levelNo));
}
