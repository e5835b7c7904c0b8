#pragma once
// The heart of the sandbox networks: their clock (real frame time handed in by the frame, no
// wall clock), the answers that fall due after their latency, the journal, the house creatives
// and the one full-screen ad that may be on screen. Answers are delivered through the engine's
// main-thread queue, so game code hears them between frame ticks, in the order they fell due.
// Both sandbox networks and their banner views hold it weakly: game code may keep an ad longer
// than the engine lives, and then its calls do nothing.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_journal.h"
#include "platform/ads/creative_painter.h"
#include "platform/ads/house_creatives.h"
#include "platform/ads/sandbox_settings.h"
#include "platform/core/engine.h"
#include "platform/ui/overlay.h"

namespace platform {

class DeviceService;

/// A full-screen ad to put on screen, and how it answers.
struct FullScreenShow {
    AdNetworkId network = AdNetworkId::Primary;
    /// The journal's format and unit.
    std::string format, unit;
    FullScreenStyle style = FullScreenStyle::Still;
    const HouseCreative* creative = nullptr;
    /// Video length, seconds (0 = a still).
    double videoSeconds = 0.0;
    /// Seconds until the close (or skip) button appears.
    double closeAfter = 0.0;
    /// Whether watching to the end pays.
    bool rewarded = false;
    /// At the end of a rewarded video, while it is still on screen.
    std::function<void()> reward;
    /// When it leaves the screen; `watched` = a video played to its end (a still: always).
    std::function<void(bool watched)> closed;
    /// The player tapped its call to action (after its link was opened).
    std::function<void()> clicked;
    /// Who showed it: dropFullScreen(owner) takes it off without an answer, and its answers are
    /// tagged with it for forget().
    const void* owner = nullptr;
    /// Kept alive while on screen, as a network keeps the ad it shows (game code may drop it).
    std::shared_ptr<const void> keepAlive;
};

class AdSandbox : public FrameModule, public std::enable_shared_from_this<AdSandbox> {
  public:
    struct Parts {
        SandboxSettings settings;
        AdsScript& script;
        AdJournal& journal;
        HouseCreatives creatives;
        /// Null: the creatives are not drawn (no fonts), everything else works.
        std::unique_ptr<Font> regular, bold;
        std::shared_ptr<OverlayModule> overlay;
        /// Reachability and opening links; may be null (then always online, links not opened).
        DeviceService* device = nullptr;
    };
    AdSandbox(Engine& engine, Parts parts);
    ~AdSandbox() override;

    FrameLayer layer() const override { return FrameLayer::Simulation; }
    /// Advances the sandbox's clock by the frame's real time, moves the full-screen ad on, and
    /// hands the answers that fell due to the main-thread queue.
    void sampleInput(Engine& engine) override;

    /// The settings in force (the driver's over the file's).
    EffectiveAdSettings settings() const { return {settings_, script_}; }
    const SandboxSettings& fileSettings() const { return settings_; }
    /// Appends to the ad journal.
    void journal(AdNetworkId network, const std::string& format, const std::string& action,
                 const std::string& unit);
    /// Runs `fn` on the main thread once `seconds` (>= 0) of real time have passed, at the
    /// earliest in the next frame; `listener` tags it for forget().
    void after(double seconds, std::function<void()> fn, const void* listener = nullptr);
    /// Drops every answer still due to `listener`.
    void forget(const void* listener);
    /// Whether the device reaches the network now.
    bool online() const;
    /// The next house creative in turn.
    const HouseCreative& nextCreative() { return creatives_.next(); }
    /// Opens `link` through the device service.
    void openLink(const std::string& link);
    /// How the next full-screen ad ends by itself (the driver's `ads finish`), taken once.
    std::optional<AdFinish> takeFinish();

    /// Draws banners and full-screen ads; null without fonts.
    CreativePainter* painter() { return painter_.get(); }
    /// Puts a banner view on the overlay (above the ones before it) / takes it off. The
    /// sandbox takes every one still on off when it goes.
    void addBanner(OverlayElement& element);
    void removeBanner(OverlayElement& element);
    /// Pixels per density-independent point on a `screen`-sized drawable: its shorter side is
    /// 360 dp, or its longer side 640 dp where that gives fewer pixels (4:3); at least 1.
    static float dp(glm::ivec2 screen);

    /// Puts `show` on screen now (it draws in this frame), ending by itself as `finish` says
    /// (nullopt: when the player closes it); false when one already is.
    bool showFullScreen(FullScreenShow show, std::optional<AdFinish> finish);
    /// Whether a full-screen ad is on screen.
    bool fullScreenOnScreen() const { return showing_.has_value(); }
    /// The player's close button: false when no ad is on screen or its button is not there yet.
    bool closeFullScreen();
    /// Seconds until the close button of the ad on screen appears (0 when it is there).
    double closeIn() const;
    /// Takes `owner`'s ad off the screen with no answer (it was destroyed).
    void dropFullScreen(const void* owner);

  private:
    class FullScreenElement;
    struct Due {
        double at;
        uint64_t seq;
        const void* listener;
        std::function<void()> fn;
    };
    struct Showing {
        FullScreenShow show;
        double elapsed = 0.0;
        bool paid = false;
        std::optional<AdFinish> finish;
    };
    void advanceFullScreen(double dt);
    void endFullScreen();
    void deliverReady();
    FullScreenView view() const;

    MainThreadQueue& mainThread_;
    SandboxSettings settings_;
    AdsScript& script_;
    AdJournal& journal_;
    HouseCreatives creatives_;
    std::unique_ptr<Font> regular_, bold_;
    std::unique_ptr<CreativePainter> painter_;
    std::shared_ptr<OverlayModule> overlay_;
    DeviceService* device_;
    std::unique_ptr<FullScreenElement> element_;
    std::vector<OverlayElement*> banners_;
    double now_ = 0.0;
    uint64_t seq_ = 0;
    std::vector<Due> pending_, ready_;
    std::optional<Showing> showing_;
};

}  // namespace platform
