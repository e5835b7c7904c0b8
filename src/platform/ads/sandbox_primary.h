#pragma once
// The sandbox primary network: plays the real network in test mode. Initialisation and loads
// answer after the latency (filled with the studio's house creatives, or failed with a no-fill
// or network error as the settings and the device's reachability say); full-screen ads take
// the screen through the sandbox; every request and answer goes into the ad journal.

#include <memory>

#include "platform/ads/ad_sandbox.h"
#include "platform/ads/app_state_notifier.h"
#include "platform/ads/primary_network.h"

namespace platform {

class SandboxPrimaryNetwork : public PrimaryAdNetwork {
  public:
    SandboxPrimaryNetwork(std::shared_ptr<AdSandbox> sandbox, std::shared_ptr<AppStateNotifier> appState)
        : sandbox_(std::move(sandbox)), appState_(std::move(appState)) {}

    void initialize(std::function<void(const AdInitializationStatus&)> done) override;
    std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                             AdPosition position) override;
    void loadInterstitial(const std::string& adUnitId, const AdRequest& request,
                          FullScreenLoaded done) override;
    void loadRewarded(const std::string& adUnitId, const AdRequest& request, FullScreenLoaded done) override;
    void loadRewardedInterstitial(const std::string& adUnitId, const AdRequest& request,
                                  FullScreenLoaded done) override;
    void loadAppOpen(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                     FullScreenLoaded done) override;
    void loadNative(const std::string& adUnitId, const AdRequest& request,
                    std::function<void(std::shared_ptr<NativeAd>)> loaded,
                    std::function<void(const AdError&)> failed) override;
    int subscribeAppState(std::function<void(AppState)> changed) override;
    void unsubscribeAppState(int id) override;

  private:
    void loadFullScreen(FullScreenFormat format, const char* journalFormat, const std::string& adUnitId,
                        FullScreenLoaded done);
    /// Why a load of `format` for `adUnitId` fails now, or nullopt: it fills.
    std::optional<AdError> refusal(const char* format, const std::string& adUnitId) const;

    std::shared_ptr<AdSandbox> sandbox_;
    std::shared_ptr<AppStateNotifier> appState_;
};

}  // namespace platform
