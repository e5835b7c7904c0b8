/*
 * Declares the ad objects that a finished load hands to the game. Each keeps a weak link to the
 * sandbox and a reference to its creative, and derives from enable_shared_from_this because its
 * callbacks are built from shared or weak pointers to itself. They therefore have to be created
 * through a shared_ptr.
 */
#pragma once
// The primary sandbox's loaded ads: a full-screen ad (interstitial, rewarded, rewarded
// interstitial, app-open) that takes the screen through the sandbox, and a native ad whose
// parts come from a house creative.

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_sandbox.h"
#include "platform/ads/primary_network.h"

namespace platform {

class SandboxFullScreenAd : public FullScreenAd, public std::enable_shared_from_this<SandboxFullScreenAd> {
  public:
    SandboxFullScreenAd(std::weak_ptr<AdSandbox> sandbox, FullScreenFormat format, std::string journalFormat,
                        std::string adUnitId, const HouseCreative& creative);
    ~SandboxFullScreenAd() override;

    FullScreenFormat format() const override { return format_; }
    // Goes false for good after the first accepted show() or after destroy(), as neither flag is
    // ever reset; another showing needs a new load.
    bool canShowAd() const override { return !shown_ && !destroyed_; }
    void show(std::function<void(const AdReward&)> onUserEarnedReward = {}) override;
    void destroy() override;
    std::string responseInfo() const override;

  private:
    void failToShow(AdError error);

    std::weak_ptr<AdSandbox> sandbox_;
    FullScreenFormat format_;
    std::string journalFormat_, adUnitId_;
    // A reference, not a copy: the creative must outlive the ad, and show() passes its address on
    // to the sandbox.
    const HouseCreative& creative_;
    bool shown_ = false, destroyed_ = false;
};

class SandboxNativeAd : public NativeAd, public std::enable_shared_from_this<SandboxNativeAd> {
  public:
    SandboxNativeAd(std::weak_ptr<AdSandbox> sandbox, std::string adUnitId, const HouseCreative& creative);

    std::string headline() const override { return creative_.headline; }
    std::string body() const override { return creative_.body; }
    std::string callToAction() const override { return creative_.callToAction; }
    std::string advertiser() const override { return creative_.advertiser; }
    std::shared_ptr<const Image> icon() const override { return creative_.icon; }
    std::shared_ptr<const Image> adChoicesLogo() const override { return adChoices_; }
    bool registerView(NativeView role, Handle<GameObject> view) override;

  private:
    std::weak_ptr<AdSandbox> sandbox_;
    std::string adUnitId_;
    const HouseCreative& creative_;
    // Built once in the constructor, so repeated calls to adChoicesLogo() share one image.
    std::shared_ptr<const Image> adChoices_;
    std::vector<Handle<GameObject>> clickable_;  // views whose button already reports clicks
};

}  // namespace platform
