/*
 * Presents loaded ads and reports what happens to them. A full-screen ad checks that it may run,
 * fills in a FullScreenShow with its style, timings and callbacks, and hands it to the sandbox,
 * which calls back on reward, click and close. A native ad has no presentation of its own; it
 * hooks the button of a registered view and turns presses into journaled clicks. Both kinds hold
 * the sandbox weakly and fall silent without it.
 */
#include "platform/ads/sandbox_primary_ads.h"

#include <algorithm>

#include "platform/ui/ui_elements.h"

namespace platform {

namespace {

/// The small ad-choices mark: a blue triangle on white, 24 x 24.
std::shared_ptr<const Image> adChoicesMark() {
    Image image = Image::filled(24, 24, {255, 255, 255, 255});
    // Each row starts at x = 6. Its width grows from 1 at y = 4 to 9 at y = 12, then shrinks to 2
    // at y = 19, so the triangle points right.
    for (int y = 4; y < 20; ++y)
        for (int x = 6; x < 6 + (y < 12 ? y - 3 : 21 - y); ++x) image.setPixel(x, y, {0, 170, 210, 255});
    return std::make_shared<const Image>(std::move(image));
}

}  // namespace

SandboxFullScreenAd::SandboxFullScreenAd(std::weak_ptr<AdSandbox> sandbox, FullScreenFormat format,
                                         std::string journalFormat, std::string adUnitId,
                                         const HouseCreative& creative)
    : sandbox_(std::move(sandbox)),
      format_(format),
      journalFormat_(std::move(journalFormat)),
      adUnitId_(std::move(adUnitId)),
      creative_(creative) {}

SandboxFullScreenAd::~SandboxFullScreenAd() {
    if (auto s = sandbox_.lock()) s->dropFullScreen(this);
}

std::string SandboxFullScreenAd::responseInfo() const {
    return "{ \"ResponseId\": \"sandbox-" + journalFormat_ + "\", \"AdUnitId\": \"" + adUnitId_ +
           "\", \"Creative\": \"" + creative_.headline + "\", \"Adapter\": \"sandbox (test mode)\" }";
}

void SandboxFullScreenAd::failToShow(AdError error) {
    auto s = sandbox_.lock();
    if (!s) return;
    s->journal(AdNetworkId::Primary, journalFormat_, "failed", adUnitId_);
    // Captures a strong pointer, so the failure event still fires if the caller lets go of the ad
    // in the meantime.
    s->after(0.0, [self = shared_from_this(), error] { self->onAdFullScreenContentFailed.fire(error); });
}

void SandboxFullScreenAd::show(std::function<void(const AdReward&)> onUserEarnedReward) {
    auto s = sandbox_.lock();
    if (!s) return;
    if (!canShowAd()) return failToShow({kAdErrorAlreadyUsed, "The ad has already been shown or destroyed."});
    // This refusal comes before shown_ is set, so the ad stays usable and can be shown once the
    // screen is free.
    if (s->fullScreenOnScreen()) return failToShow({kAdErrorAlreadyUsed, "Another ad is on screen."});
    // Set before the finish is looked at, so an ad told to fail is used up too and canShowAd()
    // turns false.
    shown_ = true;
    const std::optional<AdFinish> finish = s->takeFinish();
    if (finish == AdFinish::Fail) return failToShow({kAdErrorInternal, "The ad could not be presented."});
    const SandboxSettings& settings = s->fileSettings();
    const bool rewarded =
        format_ == FullScreenFormat::Rewarded || format_ == FullScreenFormat::RewardedInterstitial;
    FullScreenShow shown;
    shown.network = AdNetworkId::Primary;
    shown.format = journalFormat_;
    shown.unit = adUnitId_;
    shown.creative = &creative_;
    shown.owner = this;
    // The owner above is a raw pointer; this shared one keeps the ad alive for as long as the show
    // is held. It requires the ad to be owned by a shared_ptr, or shared_from_this() throws.
    shown.keepAlive = shared_from_this();
    shown.rewarded = rewarded;
    if (format_ == FullScreenFormat::AppOpen) {
        shown.style = FullScreenStyle::Splash;
    } else if (rewarded) {
        shown.style = FullScreenStyle::Video;
        shown.videoSeconds = settings.rewardedSeconds;
    } else {
        shown.style = FullScreenStyle::Still;
        shown.closeAfter = settings.closeButtonAfter;
    }
    std::weak_ptr<SandboxFullScreenAd> weak = shared_from_this();
    // The reward is the same 10 coins for each rewarded unit. For other formats the caller's
    // callback is dropped and shown.reward stays empty.
    if (rewarded && onUserEarnedReward)
        shown.reward = [onUserEarnedReward] { onUserEarnedReward(AdReward{"coins", 10.0}); };
    shown.closed = [weak](bool) {
        if (auto self = weak.lock()) self->onAdFullScreenContentClosed.fire();
    };
    shown.clicked = [weak] {
        if (auto self = weak.lock()) self->onAdClicked.fire();
    };
    s->showFullScreen(std::move(shown), finish);
    // Opened and impression are queued rather than fired inside show(), opened first. The weak
    // pointer drops both if the ad is gone by then.
    s->after(0.0, [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->onAdFullScreenContentOpened.fire();
        self->onAdImpressionRecorded.fire();
    });
}

void SandboxFullScreenAd::destroy() {
    auto s = sandbox_.lock();
    if (!s || destroyed_) return;
    destroyed_ = true;
    s->journal(AdNetworkId::Primary, journalFormat_, "destroy", adUnitId_);
    s->dropFullScreen(this);
}

SandboxNativeAd::SandboxNativeAd(std::weak_ptr<AdSandbox> sandbox, std::string adUnitId,
                                 const HouseCreative& creative)
    : sandbox_(std::move(sandbox)),
      adUnitId_(std::move(adUnitId)),
      creative_(creative),
      adChoices_(adChoicesMark()) {}

bool SandboxNativeAd::registerView(NativeView, Handle<GameObject> view) {
    GameObject* object = view.get();
    if (!object) return false;
    // A tap on the view's button is the ad's click; a view registered again keeps one listener.
    auto* button = object->getComponent<Button>();
    // A view without a button is still accepted, it just reports no clicks; only a dead handle
    // returns false.
    if (!button || std::find(clickable_.begin(), clickable_.end(), view) != clickable_.end()) return true;
    clickable_.push_back(view);
    // The button may outlive the ad, so the listener holds it weakly and does nothing after the ad
    // is released.
    button->addListener([weak = weak_from_this()] {
        auto self = weak.lock();
        auto s = self ? self->sandbox_.lock() : nullptr;
        if (!s) return;
        s->journal(AdNetworkId::Primary, "native", "click", self->adUnitId_);
        s->openLink(self->creative_.link);
        self->onAdClicked.fire();
    });
    return true;
}

}  // namespace platform
