/*
 * Turns requests to the network into delayed answers from the sandbox. The full-screen loaders
 * funnel into loadFullScreen(), which journals the request, lets refusal() settle the outcome and,
 * after the latency, either reports that error or builds an ad around the next creative.
 * loadNative() takes the same path with separate callbacks for success and failure. The load
 * callbacks hold the sandbox weakly and do not touch this object, so they can outlive it.
 */
#include "platform/ads/sandbox_primary.h"

#include "platform/ads/sandbox_banner.h"
#include "platform/ads/sandbox_primary_ads.h"

namespace platform {

void SandboxPrimaryNetwork::initialize(std::function<void(const AdInitializationStatus&)> done) {
    sandbox_->journal(AdNetworkId::Primary, "sdk", "init", "");
    // The result is fixed when the call is made, not when the answer goes out. A failure is
    // journaled even if done is empty.
    const bool ok = sandbox_->settings().initOk(AdNetworkId::Primary);
    sandbox_->after(sandbox_->settings().latency(AdNetworkId::Primary), [s = sandbox_.get(), ok, done] {
        if (!ok) s->journal(AdNetworkId::Primary, "sdk", "failed", "");
        if (done)
            done(ok ? AdInitializationStatus{true, "Ready"}
                    : AdInitializationStatus{false, "Adapter failed to start (sandbox)."});
    });
}

std::shared_ptr<BannerView> SandboxPrimaryNetwork::createBanner(const std::string& adUnitId, AdSize size,
                                                                AdPosition position) {
    // The view needs shared ownership from the start: its delayed callbacks use weak_from_this(),
    // which would be empty otherwise and drop their events.
    auto view = std::make_shared<SandboxBannerView>(sandbox_, adUnitId, size, position);
    sandbox_->addBanner(*view);
    return view;
}

// The first reason that applies wins, so an empty id while offline gives the invalid request
// error, not the network one. Fill is looked up by journal format, so one format can fail while
// another fills.
std::optional<AdError> SandboxPrimaryNetwork::refusal(const char* format, const std::string& adUnitId) const {
    if (adUnitId.empty()) return AdError{kAdErrorInvalidRequest, "Invalid ad unit id: it is empty."};
    if (!sandbox_->online()) return AdError{kAdErrorNetwork, "Network error."};
    if (!sandbox_->settings().fills(AdNetworkId::Primary, format)) return AdError{kAdErrorNoFill, "No fill."};
    return std::nullopt;
}

void SandboxPrimaryNetwork::loadFullScreen(FullScreenFormat format, const char* journalFormat,
                                           const std::string& adUnitId, FullScreenLoaded done) {
    sandbox_->journal(AdNetworkId::Primary, journalFormat, "load", adUnitId);
    // Settled at request time and carried through the latency; going offline afterwards does not
    // fail a load that was due to fill.
    std::optional<AdError> error = refusal(journalFormat, adUnitId);
    std::weak_ptr<AdSandbox> weak = sandbox_;
    // The format name is copied into a std::string, so the callback does not depend on the
    // caller's pointer staying valid.
    sandbox_->after(sandbox_->settings().latency(AdNetworkId::Primary),
                    [weak, format, format_ = std::string(journalFormat), adUnitId, error, done] {
                        auto s = weak.lock();
                        // When the sandbox is gone by now, done is not called at all, so a caller
                        // cannot count on getting an answer.
                        if (!s) return;
                        if (error) {
                            s->journal(AdNetworkId::Primary, format_, "failed", adUnitId);
                            if (done) done(nullptr, error);
                            return;
                        }
                        // Only a successful load asks for a creative; failed ones leave
                        // nextCreative() uncalled.
                        auto ad = std::make_shared<SandboxFullScreenAd>(weak, format, format_, adUnitId,
                                                                        s->nextCreative());
                        s->journal(AdNetworkId::Primary, format_, "loaded", adUnitId);
                        if (done) done(ad, std::nullopt);
                    });
}

void SandboxPrimaryNetwork::loadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                             FullScreenLoaded done) {
    auto slot = request.extras.find(kSlotExtra);
    // A "onetime" slot changes the name used for the journal and the fill lookup, so it can fail
    // while ordinary interstitials fill. The ad is still built as FullScreenFormat::Interstitial
    // and presents itself like one.
    const bool oneTime = slot != request.extras.end() && slot->second == "onetime";
    loadFullScreen(FullScreenFormat::Interstitial, oneTime ? "onetime" : "interstitial", adUnitId,
                   std::move(done));
}

void SandboxPrimaryNetwork::loadRewarded(const std::string& adUnitId, const AdRequest&,
                                         FullScreenLoaded done) {
    loadFullScreen(FullScreenFormat::Rewarded, "rewarded", adUnitId, std::move(done));
}

void SandboxPrimaryNetwork::loadRewardedInterstitial(const std::string& adUnitId, const AdRequest&,
                                                     FullScreenLoaded done) {
    loadFullScreen(FullScreenFormat::RewardedInterstitial, "rewardedinterstitial", adUnitId, std::move(done));
}

void SandboxPrimaryNetwork::loadAppOpen(const std::string& adUnitId, ScreenOrientation, const AdRequest&,
                                        FullScreenLoaded done) {
    loadFullScreen(FullScreenFormat::AppOpen, "appopen", adUnitId, std::move(done));
}

void SandboxPrimaryNetwork::loadNative(const std::string& adUnitId, const AdRequest&,
                                       std::function<void(std::shared_ptr<NativeAd>)> loaded,
                                       std::function<void(const AdError&)> failed) {
    sandbox_->journal(AdNetworkId::Primary, "native", "load", adUnitId);
    std::optional<AdError> error = refusal("native", adUnitId);
    std::weak_ptr<AdSandbox> weak = sandbox_;
    sandbox_->after(sandbox_->settings().latency(AdNetworkId::Primary),
                    [weak, adUnitId, error, loaded, failed] {
                        auto s = weak.lock();
                        if (!s) return;
                        // One of the two callbacks runs, not both, and either may be empty; the
                        // journal entry is written regardless.
                        if (error) {
                            s->journal(AdNetworkId::Primary, "native", "failed", adUnitId);
                            if (failed) failed(*error);
                            return;
                        }
                        auto ad = std::make_shared<SandboxNativeAd>(weak, adUnitId, s->nextCreative());
                        s->journal(AdNetworkId::Primary, "native", "loaded", adUnitId);
                        if (loaded) loaded(ad);
                    });
}

int SandboxPrimaryNetwork::subscribeAppState(std::function<void(AppState)> changed) {
    return appState_->subscribe(std::move(changed));
}

void SandboxPrimaryNetwork::unsubscribeAppState(int id) {
    appState_->unsubscribe(id);
}

}  // namespace platform
