/*
 * Holds the once-only logging of the switched-off networks and the banner view that ignores every
 * call and is never visible.
 */
#include "platform/ads/null_networks.h"

#include <utility>

namespace platform {

namespace {

class InertBannerView : public BannerView {
  public:
    void loadAd(const AdRequest&) override {}
    void show() override {}
    void hide() override {}
    void destroy() override {}
    void setPosition(AdPosition) override {}
    bool visible() const override { return false; }
};

}  // namespace

std::shared_ptr<BannerView> NullPrimaryAdNetwork::createBanner(const std::string&, AdSize, AdPosition) {
    off();
    return std::make_shared<InertBannerView>();
}

void NullPrimaryAdNetwork::off() {
    // exchange sets the flag and returns its old value, so only the first call on each network
    // object gets past this line.
    if (std::exchange(told_, true)) return;
    log_.error("ads: the primary ad network is switched off; its ads never load");
}

void NullVideoAdNetwork::off() {
    if (std::exchange(told_, true)) return;
    log_.error("ads: the video ad network is switched off; its ads never load");
}

}  // namespace platform
