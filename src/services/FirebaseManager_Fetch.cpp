// The fetch and its completion: the record of the latest fetch decides what is logged, and a
// success copies the twenty settings in their fixed order before `isVariablesFetched` goes up.

#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/remote/remote_settings.h"
#include "services/FirebaseManager.h"

using namespace platform;

namespace {

/// One remote setting other than "AdsPriority": its key, the field it fills (a switch or a
/// link) and whether its value goes to the debug log.
struct RemoteField {
    const char* key;
    bool FirebaseManager::*flag;
    std::string FirebaseManager::*text;
    bool logged;
};

// Reading order after "AdsPriority"; the key spellings are the servers' and stay as they are.
const RemoteField kFields[] = {
    {"admobAds", &FirebaseManager::admobAds, nullptr, true},
    {"unityAds", &FirebaseManager::unityAds, nullptr, true},
    {"fbAds", &FirebaseManager::fbAds, nullptr, true},
    {"crossPromoImage", nullptr, &FirebaseManager::crossPromoImg, true},
    {"crossPromoImageLink", nullptr, &FirebaseManager::imgLink, true},
    {"crossPromoImgModeSelection", nullptr, &FirebaseManager::crossPromoImgModeSelection, true},
    {"crossPromoImageLinkModeSelection", nullptr, &FirebaseManager::crossPromoImageLinkModeSelection, true},
    {"mainMenuAds", &FirebaseManager::mainMenuAds, nullptr, true},
    {"gamePlaySmallBanner", &FirebaseManager::gamePlaySmallBanner, nullptr, true},
    {"ModernModeAd", &FirebaseManager::ModernModeAd, nullptr, true},
    {"CarSelectionAd", &FirebaseManager::CarSelectionAd, nullptr, true},
    {"adaptiveBannerAd", &FirebaseManager::adaptivebannerad, nullptr, true},
    {"NativeAd", &FirebaseManager::isNativeAd, nullptr, true},
    {"AppOpenAd", &FirebaseManager::isAppOpenAd, nullptr, true},
    {"GamePlayAd", &FirebaseManager::isgameplayads, nullptr, true},
    {"TAP_TO_START", &FirebaseManager::istaptostart, nullptr, false},
    {"MediumRectBanner", &FirebaseManager::isMediumRectBanner, nullptr, false},
    {"GDPR", &FirebaseManager::Enable_GDPR_in_Game, nullptr, false},
    {"InsterstialAd", &FirebaseManager::isinterstitialAd, nullptr, false},
};

}  // namespace

std::shared_ptr<const RemoteTask> FirebaseManager::FetchRemoteConfigDataAsync() {
    auto task = std::make_shared<RemoteTask>();
    Debug::Log("Fetching Remote-Config Data...");
    RemoteSettings* remote = engine().service<RemoteSettings>();
    if (!remote) {
        Debug::LogError("no remote-settings service: nothing to fetch from");
        task->completed = true;
        return task;
    }
    Handle<FirebaseManager> self = this;
    remote->fetch(0.0, [self, task] {
        if (FirebaseManager* live = self.get()) live->CheckStatusOfFetching(task);
        task->completed = true;
    });
    return task;
}

void FirebaseManager::CheckStatusOfFetching(const std::shared_ptr<RemoteTask>& /*fetchTask*/) {
    RemoteSettings* remote = engine().service<RemoteSettings>();
    if (!remote) return;
    const FetchReport& report = remote->lastFetch();
    switch (report.status) {
        case FetchStatus::Pending:
            Debug::Log("Latest Fetch Call Still Pending...");
            isVariablesFetched = false;
            return;
        case FetchStatus::Failure:
            if (report.reason == FetchFailure::Throttled)
                Debug::Log("Fetch Throttled Until " + LocalClock::format(report.throttledUntil));
            else if (report.reason == FetchFailure::Error)
                Debug::Log("Fetch Failed For Unknown Reason...");
            isVariablesFetched = false;
            return;
        case FetchStatus::Success:
            remote->activate();
            copySettings(*remote);
            Debug::Log("Fetched Successfully...");
            isVariablesFetched = true;
            return;
    }
}

void FirebaseManager::copySettings(RemoteSettings& remote) {
    copyAdsPriority(remote);
    for (const RemoteField& f : kFields) {
        if (f.flag) {
            this->*f.flag = remote.getBool(f.key);
            if (f.logged) Debug::Log(remote.getBool(f.key) ? "True" : "False");
        } else {
            this->*f.text = remote.getString(f.key);
            if (f.logged) Debug::Log(remote.getString(f.key));
        }
    }
}

void FirebaseManager::copyAdsPriority(RemoteSettings& remote) {
    const double value = remote.getDouble("AdsPriority");
    // Converting a double outside int16_t's range (or NaN) is undefined: NaN keeps the field as it
    // was, anything else out of range is held at the nearest end.
    constexpr double kLow = std::numeric_limits<int16_t>::min(), kHigh = std::numeric_limits<int16_t>::max();
    if (std::isnan(value)) {
        Debug::LogError("AdsPriority is not a number; adsPriority stays " + std::to_string(adsPriority));
    } else if (value <= kLow - 1.0 || value >= kHigh + 1.0) {
        adsPriority = int16_t(value < 0 ? kLow : kHigh);
        Debug::LogError("AdsPriority " + remoteNumberText(value) + " is out of range; adsPriority is " +
                        std::to_string(adsPriority));
    } else {
        adsPriority = int16_t(std::trunc(value));
    }
    Debug::Log(remoteNumberText(remote.getDouble("AdsPriority")));
}
