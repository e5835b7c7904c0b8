#pragma once
// The persistent remote-settings controller. It holds the twenty settings that switch the game's
// ads, cross-promotion, loading screen and consent form at run time, and it is the one door
// through which every scene sends its analytics events. Readers reach it through `Instance`
// and only read its fields; the ones that must wait for fresh values wait on the two class-wide
// flags. Until a fetch succeeds the fields hold the values below.
//
// Data flow: at the first frame of every period of connectivity the controller checks the
// service's dependencies, installs defaults and fetches; the fetch's completion activates the
// values and copies them into the fields, then raises `isVariablesFetched`. Every completion
// arrives through the main-thread queue, so the fields are written on the main thread and the
// flag after them. Losing the connection clears the three flags and keeps the fields.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/remote/remote_status.h"

namespace platform {
class RemoteSettings;
}

class FirebaseManager : public platform::Behaviour {
public:
    /// The live controller: empty until the first one starts, then kept for the whole run.
    static platform::Handle<FirebaseManager> Instance;
    /// The remote-settings and analytics services came up since the connection last came up.
    static bool isInitialized;
    /// The last fetch succeeded and every setting below was written from it.
    static bool isVariablesFetched;

    // Remote settings, in the order they are declared. The four links are web addresses; empty
    // until a fetch delivers them.
    int16_t adsPriority = 1;
    bool admobAds = false;
    bool unityAds = false;
    bool fbAds = false;
    bool mainMenuAds = false;
    bool gamePlaySmallBanner = false;
    bool ModernModeAd = false;
    bool CarSelectionAd = false;
    bool adaptivebannerad = false;
    bool isNativeAd = false;
    bool isAppOpenAd = false;
    bool isgameplayads = false;
    bool istaptostart = false;
    bool isMediumRectBanner = false;
    bool Enable_GDPR_in_Game = false;
    bool isinterstitialAd = false;
    std::string crossPromoImg;
    std::string imgLink;
    std::string crossPromoImgModeSelection;
    std::string crossPromoImageLinkModeSelection;

    /// Writes "Fetching Remote-Config Data..." and asks the service for fresh values (no cached
    /// answer accepted). The task completes after the fetch's completion has copied the values
    /// (or reported why not). Without a remote-settings service it is an error line and the task
    /// is completed at once.
    std::shared_ptr<const platform::RemoteTask> FetchRemoteConfigDataAsync();

    /// Writes `eventName` to the debug log and sends it to the analytics service as an event
    /// without parameters, whatever state the services are in.
    void LogCustomEvent(const std::string& eventName);
    /// Sends modeName + "_" + levelStatus + "_" + levelNo (decimal) the same way.
    void LogCustomEvent(const std::string& modeName, const std::string& levelStatus, int levelNo);

protected:
    void onStart() override;
    void onTick() override;

private:
    /// Starts the dependency check; its completion brings the services up and fetches.
    void FireBaseInitilization();
    void onDependencies(platform::DependencyStatus status);
    /// The fetch's completion: reads the service's record of its latest fetch, not the task.
    void CheckStatusOfFetching(const std::shared_ptr<platform::RemoteTask>& fetchTask);
    void copySettings(platform::RemoteSettings& remote);
    void copyAdsPriority(platform::RemoteSettings& remote);

    /// Initialization was started in the current period of connectivity.
    bool isStartInitializeFirebase = false;
};
