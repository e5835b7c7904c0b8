#pragma once
// The primary ad network as game code sees it: initialisation, banner views (the standard,
// smart and adaptive banners and the medium rectangle), full-screen ads (interstitial, rewarded,
// rewarded interstitial, app-open), native ads with their assets, and the app-state notifier.
// Data flows one way: game code asks (create, load, show), the network answers later through
// completions and the callback lists on each ad, always on the main thread between frame ticks.
// An engine service: `engine.service<PrimaryAdNetwork>()`; switched off, it is a null network
// that logs once and never answers.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/ad_types.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"

namespace platform {

struct Image;

/// The network's published test ad units: they always fill with test creatives.
inline constexpr const char* kTestAppId = "ca-app-pub-3940256099942544~3347511713";
inline constexpr const char* kTestBannerId = "ca-app-pub-3940256099942544/6300978111";
inline constexpr const char* kTestAppOpenId = "ca-app-pub-3940256099942544/9257395921";
inline constexpr const char* kTestInterstitialId = "ca-app-pub-3940256099942544/1033173712";
inline constexpr const char* kTestRewardedId = "ca-app-pub-3940256099942544/5224354917";
inline constexpr const char* kTestRewardedInterstitialId = "ca-app-pub-3940256099942544/5354046379";
inline constexpr const char* kTestNativeId = "ca-app-pub-3940256099942544/2247696110";

/// What initialisation reports; the network works either way once it completed.
struct AdInitializationStatus {
    /// Whether every adapter came up.
    bool ready = true;
    /// A line for the log: "Ready", or why not.
    std::string description;
};

/// A banner view: a strip (or the medium rectangle) at a position. Created hidden-until-loaded:
/// once its load fills it shows, unless hide() was called since it was created.
class BannerView {
  public:
    virtual ~BannerView() = default;
    /// After a load filled; each load answers one of these two.
    AdEvent<> onAdLoaded;
    /// After a load failed (the view stays usable: a later loadAd may fill it).
    AdEvent<const AdError&> onAdFailedToLoad;
    /// The player tapped the creative (its link was opened).
    AdEvent<> onAdClicked;

    /// Starts a load; a load in flight is replaced by this one (its answer never comes).
    virtual void loadAd(const AdRequest& request) = 0;
    /// Shows the view (drawn once it holds a creative).
    virtual void show() = 0;
    /// Hides the view; it keeps its creative.
    virtual void hide() = 0;
    /// Takes the view off the screen for good; later calls do nothing, no callback comes.
    virtual void destroy() = 0;
    /// Moves the view to one of the screen's anchors.
    virtual void setPosition(AdPosition position) = 0;
    /// Whether it would draw now (shown, loaded, not destroyed).
    virtual bool visible() const = 0;
};

/// What a rewarded ad pays, as the network reports it (the amount and kind are the ad unit's).
struct AdReward {
    /// "coins" in the sandbox.
    std::string type;
    /// How many of them (10 in the sandbox).
    double amount = 0.0;
};

/// The formats that show full screen.
enum class FullScreenFormat { Interstitial, Rewarded, RewardedInterstitial, AppOpen };

/// A loaded full-screen ad. One show per ad: after it showed, canShowAd() is false.
class FullScreenAd {
  public:
    virtual ~FullScreenAd() = default;
    /// The first frame it was drawn.
    AdEvent<> onAdImpressionRecorded;
    /// The player tapped its call to action (its link was opened).
    AdEvent<> onAdClicked;
    /// It took the screen.
    AdEvent<> onAdFullScreenContentOpened;
    /// It left the screen (closed by the player, or finished by itself).
    AdEvent<> onAdFullScreenContentClosed;
    /// show() could not take the screen (already shown, another one on screen, destroyed).
    AdEvent<const AdError&> onAdFullScreenContentFailed;

    virtual FullScreenFormat format() const = 0;
    /// True until it is shown or destroyed.
    virtual bool canShowAd() const = 0;
    /// Takes the screen. `onUserEarnedReward` (rewarded formats only; ignored by the others)
    /// runs once, when the video has played to its end, before the ad is closed.
    virtual void show(std::function<void(const AdReward&)> onUserEarnedReward = {}) = 0;
    /// Releases it; if it is on screen it leaves without a closed callback.
    virtual void destroy() = 0;
    /// The response information in text form, for logs.
    virtual std::string responseInfo() const = 0;
};

/// A load's answer: exactly one of the two is set.
using FullScreenLoaded = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;

/// Where a view of a native ad is registered (for its clicks and impressions).
enum class NativeView { Icon, Headline, Body, CallToAction, Advertiser };

/// A loaded native ad: parts the game places into its own panels.
class NativeAd {
  public:
    virtual ~NativeAd() = default;
    /// A registered view was tapped (its link was opened).
    AdEvent<> onAdClicked;

    virtual std::string headline() const = 0;
    virtual std::string body() const = 0;
    virtual std::string callToAction() const = 0;
    virtual std::string advertiser() const = 0;
    /// Square app icon (never null; an empty image when the creative has none).
    virtual std::shared_ptr<const Image> icon() const = 0;
    /// The ad-choices logo, small and square (never null).
    virtual std::shared_ptr<const Image> adChoicesLogo() const = 0;
    /// Registers `view` as the ad's view of `role`; false when it is not a live object. A tap
    /// on a registered view's button opens the ad's link.
    virtual bool registerView(NativeView role, Handle<GameObject> view) = 0;
};

/// The screen orientation an app-open ad is made for.
enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight };

class PrimaryAdNetwork {
  public:
    virtual ~PrimaryAdNetwork() = default;

    /// Starts the network; `done` runs once when it is up (every call gets its own answer; a
    /// call after the first completes after the same latency).
    virtual void initialize(std::function<void(const AdInitializationStatus&)> done) = 0;

    /// A banner view of `size` at `position` for `adUnitId` (never null; it loads when asked).
    virtual std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                                     AdPosition position) = 0;
    /// Loads an interstitial; `done` gets the ad or an error.
    virtual void loadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                  FullScreenLoaded done) = 0;
    /// Loads a rewarded video.
    virtual void loadRewarded(const std::string& adUnitId, const AdRequest& request,
                              FullScreenLoaded done) = 0;
    /// Loads a rewarded interstitial.
    virtual void loadRewardedInterstitial(const std::string& adUnitId, const AdRequest& request,
                                          FullScreenLoaded done) = 0;
    /// Loads an app-open ad for `orientation`.
    virtual void loadAppOpen(const std::string& adUnitId, ScreenOrientation orientation,
                             const AdRequest& request, FullScreenLoaded done) = 0;
    /// Loads a native ad: `loaded` or `failed` runs once.
    virtual void loadNative(const std::string& adUnitId, const AdRequest& request,
                            std::function<void(std::shared_ptr<NativeAd>)> loaded,
                            std::function<void(const AdError&)> failed) = 0;

    /// The app-state notifier: `changed` runs on every change between background and
    /// foreground until unsubscribed; the id (> 0) unsubscribes it. A subscriber whose owner
    /// may go away captures a handle to it.
    virtual int subscribeAppState(std::function<void(AppState)> changed) = 0;
    virtual void unsubscribeAppState(int id) = 0;
};

}  // namespace platform
