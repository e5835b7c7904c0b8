/*
 * Imitates a video ad network by handing its answers to the sandbox as delayed callbacks.
 * Initialisation moves state_ from NotStarted through Starting to Ready or Failed; a load that
 * fills puts the placement in loaded_, and a show takes it out again, so the working order is
 * initialize, load, show. Callbacks are queued under the listener's tag, the key by which
 * forgetListener withdraws them.
 */
#include "platform/ads/sandbox_video.h"

namespace platform {

namespace {
/// The listener's object, for forgetListener (a class may play several roles).
template <class L>
const void* tagOf(L* listener) {
    // Casting to void pointer yields the address of the whole object, so a class that is both load
    // and show listener gets one tag, although its two base pointers may differ.
    return listener ? dynamic_cast<const void*>(listener) : nullptr;
}
}  // namespace

std::string SandboxVideoNetwork::formatOf(const std::string& placementId) const {
    const auto& placements = sandbox_->fileSettings().placements;
    auto it = placements.find(placementId);
    return it == placements.end() ? "" : it->second;
}

void SandboxVideoNetwork::initialize(const std::string& gameId, bool, VideoInitListener* listener) {
    if (state_ != State::NotStarted) return;
    sandbox_->journal(AdNetworkId::Video, "sdk", "init", gameId);
    state_ = State::Starting;
    // Success is settled now and captured, so a setting changed during the latency does not alter
    // this answer. An empty game id fails whatever the settings say.
    const bool ok = !gameId.empty() && sandbox_->settings().initOk(AdNetworkId::Video);
    sandbox_->after(
        sandbox_->settings().latency(AdNetworkId::Video),
        [this, ok, gameId, listener] {
            // The state changes before the listener hears of it, so a load() made from inside
            // onInitializationComplete already finds Ready.
            state_ = ok ? State::Ready : State::Failed;
            if (!ok) sandbox_->journal(AdNetworkId::Video, "sdk", "failed", gameId);
            if (!listener) return;
            if (ok)
                listener->onInitializationComplete();
            else if (gameId.empty())
                listener->onInitializationFailed(VideoInitError::InvalidArgument, "Game id is empty");
            else
                listener->onInitializationFailed(VideoInitError::InternalError,
                                                 "Initialization failed (sandbox)");
        },
        tagOf(listener));
}

void SandboxVideoNetwork::load(const std::string& placementId, VideoLoadListener* listener) {
    const std::string format = formatOf(placementId);
    const std::string journalFormat = format.empty() ? "unknown" : format;
    sandbox_->journal(AdNetworkId::Video, journalFormat, "load", placementId);
    VideoLoadError error = VideoLoadError::Unknown;
    std::string message;
    // The first cause that applies wins: an unknown placement requested while offline reports
    // InvalidArgument, not Timeout.
    if (state_ != State::Ready)
        error = VideoLoadError::InitializeFailed, message = "Unity Ads is not initialized";
    else if (format.empty())
        error = VideoLoadError::InvalidArgument, message = "Placement not found";
    else if (!sandbox_->online())
        error = VideoLoadError::Timeout, message = "No connection";
    else if (!sandbox_->settings().fills(AdNetworkId::Video, format))
        error = VideoLoadError::NoFill, message = "No fill";
    // Each failing branch above sets a message, so an empty one means the load fills; a new
    // failure case must set one too.
    const bool fills = message.empty();
    // Before Ready the refusal is queued with no delay; other failures wait the full latency, as a
    // successful load does.
    const double latency = state_ == State::Ready ? sandbox_->settings().latency(AdNetworkId::Video) : 0.0;
    sandbox_->after(
        latency,
        [this, placementId, journalFormat, listener, fills, error, message] {
            // A set holds the id once however often it was loaded, so two loads still allow one
            // show.
            if (fills) loaded_.insert(placementId);
            sandbox_->journal(AdNetworkId::Video, journalFormat, fills ? "loaded" : "failed", placementId);
            if (!listener) return;
            if (fills)
                listener->onUnityAdsAdLoaded(placementId);
            else
                listener->onUnityAdsFailedToLoad(placementId, error, message);
        },
        tagOf(listener));
}

void SandboxVideoNetwork::failShow(const std::string& placementId, VideoShowListener* listener,
                                   VideoShowError error, const std::string& message) {
    const std::string format = formatOf(placementId);
    sandbox_->journal(AdNetworkId::Video, format.empty() ? "unknown" : format, "failed", placementId);
    // The journal line is written at once, but the listener is answered through the sandbox's
    // queue like other answers, under its tag.
    sandbox_->after(
        0.0,
        [placementId, listener, error, message] {
            if (listener) listener->onUnityAdsShowFailure(placementId, error, message);
        },
        tagOf(listener));
}

void SandboxVideoNetwork::show(const std::string& placementId, VideoShowListener* listener) {
    // These four refusals return before loaded_ or the scripted ending is touched, so a refused
    // show can be tried again without a new load.
    if (state_ != State::Ready)
        return failShow(placementId, listener, VideoShowError::NotInitialized, "Not initialized");
    if (!loaded_.count(placementId))
        return failShow(placementId, listener, VideoShowError::NotReady, "Placement not ready");
    if (sandbox_->fullScreenOnScreen())
        return failShow(placementId, listener, VideoShowError::AlreadyShowing, "An ad is already showing");
    if (!sandbox_->online())
        return failShow(placementId, listener, VideoShowError::NoConnection, "No connection");
    // From here the load is used up, even when the scripted ending is Fail.
    loaded_.erase(placementId);
    const std::optional<AdFinish> finish = sandbox_->takeFinish();
    if (finish == AdFinish::Fail)
        return failShow(placementId, listener, VideoShowError::VideoPlayerError,
                        "The video could not be played");
    const SandboxSettings& settings = sandbox_->fileSettings();
    const std::string format = formatOf(placementId);
    const bool rewarded = format == "rewarded";
    FullScreenShow shown;
    shown.network = AdNetworkId::Video;
    shown.format = format;
    shown.unit = placementId;
    shown.style = FullScreenStyle::Video;
    shown.creative = &sandbox_->nextCreative();
    // With the default settings a rewarded video runs 15 s; an interstitial runs 5 s with
    // closeAfter at 3 s, so one closed at 4 s counts as skipped.
    shown.videoSeconds = rewarded ? settings.rewardedSeconds : settings.interstitialSeconds;
    shown.closeAfter = rewarded ? 0.0 : settings.closeButtonAfter;
    shown.rewarded = rewarded;
    shown.owner = tagOf(listener);
    // Without a listener both callbacks stay empty.
    if (listener) {
        shown.closed = [listener, placementId](bool watched) {
            listener->onUnityAdsShowComplete(
                placementId, watched ? VideoShowCompletion::Completed : VideoShowCompletion::Skipped);
        };
        shown.clicked = [listener, placementId] { listener->onUnityAdsShowClick(placementId); };
    }
    sandbox_->showFullScreen(std::move(shown), finish);
    sandbox_->after(
        0.0,
        [listener, placementId] {
            if (listener) listener->onUnityAdsShowStart(placementId);
        },
        tagOf(listener));
}

}  // namespace platform
