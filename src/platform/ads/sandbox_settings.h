#pragma once
// How the sandbox networks behave: the settings file (assets/services/ads.json) and, over it, what
// the driver's `ads` commands say (AdsScript, process-wide so it carries across `start`). With
// neither, both networks start, fill every format after 0.5 s, and full-screen ads wait for the
// player to close them.

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/core/log.h"

namespace platform {

/// The two networks, as the journal and the driver name them.
enum class AdNetworkId { Primary = 0, Video = 1 };
/// "primary" or "video".
const char* adNetworkName(AdNetworkId id);

/// How a shown full-screen ad ends by itself (the driver's `ads finish`).
enum class AdFinish {
    Complete,  ///< watched to the end (a rewarded video pays), then closed
    Skip,      ///< closed before the end: nothing paid
    Fail,      ///< it cannot show: the show fails at once
};

/// The formats the sandbox knows, for `fill` (the journal's names).
inline constexpr std::array<const char*, 8> kAdFormats = {
    "banner", "mrec", "interstitial", "onetime", "rewarded", "rewardedinterstitial", "appopen", "native"};

struct SandboxNetworkSettings {
    /// Whether initialisation succeeds.
    bool initOk = true;
    /// Seconds of real time from a request to its answer (initialisation and loads), >= 0.
    double latency = 0.5;
    /// Per format: false = loads fail with no fill; a format not listed fills.
    std::map<std::string, bool> fill;
};

struct SandboxSettings {
    /// False: both networks are null networks (log once, never answer).
    bool enabled = true;
    SandboxNetworkSettings primary, video;
    /// The video network's placements and the format each plays; any other id fails to load.
    std::map<std::string, std::string> placements = {{"Android_Interstitial", "interstitial"},
                                                     {"Android_Rewarded", "rewarded"}};
    /// Seconds after an interstitial took the screen that its close button appears.
    double closeButtonAfter = 3.0;
    /// Seconds a video interstitial plays; closing it earlier is a skip.
    double interstitialSeconds = 5.0;
    /// Seconds a rewarded video plays before it pays.
    double rewardedSeconds = 15.0;
    /// Seconds after showing that an ad told to finish (complete or skip) ends by itself; a
    /// completing rewarded video ends a second after it paid.
    double finishAfter = 5.0;
};

/// Reads the settings file; a missing file gives the defaults, a malformed one the defaults and
/// an error line naming what is wrong.
SandboxSettings loadSandboxSettings(const std::filesystem::path& file, Log& log);

/// What the driver told the sandbox, over the file's settings.
struct AdsScript {
    std::array<std::map<std::string, bool>, 2> fill;
    std::array<std::optional<bool>, 2> initOk;
    std::array<std::optional<double>, 2> latency;
    /// How the next shown full-screen ad ends; taken by that show.
    std::optional<AdFinish> finish;
};

/// The settings in force for `network`: the script's over the file's.
struct EffectiveAdSettings {
    const SandboxSettings& file;
    const AdsScript& script;

    bool initOk(AdNetworkId n) const;
    double latency(AdNetworkId n) const;
    bool fills(AdNetworkId n, const std::string& format) const;
};

}  // namespace platform
