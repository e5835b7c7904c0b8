/*
 * Implements both ad network interfaces with calls that drop their arguments, completions
 * included. Requests go through a private off(), which uses told_ to log once per network object.
 * Queries and calls that withdraw something stay silent, since no subscription or listener is ever
 * kept.
 */
#pragma once
// The networks when ads are switched off: every call logs one error line the first time and
// does nothing; no callback ever comes. Banner views are inert but real, never null.

#include <memory>

#include "platform/ads/primary_network.h"
#include "platform/ads/video_network.h"
#include "platform/core/log.h"

namespace platform {

class NullPrimaryAdNetwork : public PrimaryAdNetwork {
  public:
    explicit NullPrimaryAdNetwork(Log& log) : log_(log) {}
    void initialize(std::function<void(const AdInitializationStatus&)>) override { off(); }
    std::shared_ptr<BannerView> createBanner(const std::string&, AdSize, AdPosition) override;
    void loadInterstitial(const std::string&, const AdRequest&, FullScreenLoaded) override { off(); }
    void loadRewarded(const std::string&, const AdRequest&, FullScreenLoaded) override { off(); }
    void loadRewardedInterstitial(const std::string&, const AdRequest&, FullScreenLoaded) override { off(); }
    void loadAppOpen(const std::string&, ScreenOrientation, const AdRequest&, FullScreenLoaded) override {
        off();
    }
    void loadNative(const std::string&, const AdRequest&, std::function<void(std::shared_ptr<NativeAd>)>,
                    std::function<void(const AdError&)>) override {
        off();
    }
    // The comma runs off() first and then returns 0, which cannot be mistaken for a real
    // subscription, as those ids are above 0.
    int subscribeAppState(std::function<void(AppState)>) override { return off(), 0; }
    void unsubscribeAppState(int) override {}

  private:
    void off();
    // Held by reference, so the log must outlive the network.
    Log& log_;
    bool told_ = false;
};

class NullVideoAdNetwork : public VideoAdNetwork {
  public:
    explicit NullVideoAdNetwork(Log& log) : log_(log) {}
    void initialize(const std::string&, bool, VideoInitListener*) override { off(); }
    // Stays false even after initialize(), so code must not wait for it to turn true.
    bool isInitialized() const override { return false; }
    void load(const std::string&, VideoLoadListener*) override { off(); }
    void show(const std::string&, VideoShowListener*) override { off(); }
    void forgetListener(const void*) override {}

  private:
    void off();
    Log& log_;
    bool told_ = false;
};

}  // namespace platform
