#include "services/FirebaseManager.h"

#include "platform/analytics/analytics_recorder.h"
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
