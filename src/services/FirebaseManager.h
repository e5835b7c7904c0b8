#pragma once
// The persistent remote-settings controller. It holds the twenty settings that switch the game's
// ads, cross-promotion, loading screen and consent form at run time, and it is the one door
// through which every scene sends its analytics events. Readers reach it through `Instance`
// and only read its fields; the ones that must wait for fresh values wait on the two class-wide
// flags. Until a fetch succeeds the fields hold the values below.

#include <cstdint>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

class FirebaseManager : public platform::Behaviour {
public:
    /// The live controller: empty until the first one starts, then kept for the whole run.
    static platform::Handle<FirebaseManager> Instance;
    /// The remote-settings and analytics services came up since the connection last came up.
    static bool isInitialized;
    /// The last fetch succeeded and every setting below was written from it.
    static bool isVariablesFetched;

    // Remote settings, in the order they are declared and read. The four links are web
    // addresses; empty until a fetch delivers them.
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

    /// Writes `eventName` to the debug log and sends it to the analytics service as an event
    /// without parameters, whatever state the services are in.
    void LogCustomEvent(const std::string& eventName);
    /// Sends modeName + "_" + levelStatus + "_" + levelNo (decimal) the same way.
    void LogCustomEvent(const std::string& modeName, const std::string& levelStatus, int levelNo);

protected:
    void onStart() override;
};
