#pragma once
// A banner view of the sandbox primary network: loads fill after the latency with the next house
// creative (or fail as the settings say), and while shown and loaded the view draws itself on the
// overlay at its position (the strip, or the medium rectangle) and takes taps on itself. The
// strip is drawn in full once, then from its snapshot while it looks the same.

#include <memory>
#include <optional>
#include <string>

#include "platform/ads/ad_sandbox.h"
#include "platform/ads/banner_snapshot.h"
#include "platform/ads/primary_network.h"

namespace platform {

class SandboxBannerView : public BannerView,
                          public OverlayElement,
                          public std::enable_shared_from_this<SandboxBannerView> {
  public:
    /// Made by the sandbox network, which adds it to the overlay.
    SandboxBannerView(std::weak_ptr<AdSandbox> sandbox, std::string adUnitId, AdSize size,
                      AdPosition position);
    ~SandboxBannerView() override;

    void loadAd(const AdRequest& request) override;
    void show() override;
    void hide() override;
    void destroy() override;
    void setPosition(AdPosition position) override;
    bool visible() const override { return shown_ && creative_ && !destroyed_; }

    bool shown() const override { return visible(); }
    UiRect hitRegion(glm::ivec2 screen) const override;
    void touch(const TouchPoint& touch) override;
    void draw(Renderer2D& renderer, glm::ivec2 screen) override;
    void drawn(glm::ivec2 screen, bool covered) override;

    /// Where the view sits on a `screen`-sized drawable, pixels.
    ScreenRect rect(glm::ivec2 screen) const;
    /// The journal's format: "mrec" for the medium rectangle, else "banner".
    const char* format() const;

  private:
    std::weak_ptr<AdSandbox> sandbox_;
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    bool shown_ = true, destroyed_ = false;
    const HouseCreative* creative_ = nullptr;
    int loads_ = 0;  // a newer load makes an older one's answer stale
    BannerSnapshot snapshot_;            // the strip as last drawn in full
    std::optional<BannerLook> drawing_;  // drawn in full this frame, to be kept once it is on screen
};

}  // namespace platform
