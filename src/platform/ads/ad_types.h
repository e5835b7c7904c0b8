#pragma once
// What both ad networks share: errors, requests, banner sizes and positions, and the callback
// lists that game code attaches to ads. Every callback of an ad network reaches game code on the
// main thread, between frame ticks (the networks post them to the engine's main-thread queue),
// never from inside the call that asked for it.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform {

/// Why a request, load or show of the primary network failed.
struct AdError {
    /// The network's error code (0 internal, 1 invalid request, 2 network, 3 no fill, 4 already
    /// used or shown, 5 app not ready or not initialised).
    int code = 0;
    /// A sentence for people: "No fill.", "Ad unit doesn't exist.".
    std::string message;
    /// The text form that logs carry: "Code: 3, Message: No fill.".
    std::string text() const { return "Code: " + std::to_string(code) + ", Message: " + message; }
};

/// The primary network's error codes.
inline constexpr int kAdErrorInternal = 0, kAdErrorInvalidRequest = 1, kAdErrorNetwork = 2,
                     kAdErrorNoFill = 3, kAdErrorAlreadyUsed = 4, kAdErrorNotReady = 5;

/// What a load asks for besides the ad unit.
struct AdRequest {
    /// Targeting keywords, in order ("unity-admob"); banners and rewarded ads carry none.
    std::vector<std::string> keywords;
    /// Network extras by name. The sandbox reads `kSlotExtra` to tell apart two slots that share
    /// one ad-unit id (the published test ids do): "onetime" marks the one-time interstitial.
    std::map<std::string, std::string> extras;
};

/// The extra that names a slot (see AdRequest::extras).
inline constexpr const char* kSlotExtra = "slot";

/// Where a banner view sits on the screen. The values are the network's own (TopLeft is 2).
enum class AdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

/// The size of a banner view in density-independent points (dp); the sandbox draws one dp as
/// the screen's shorter side / 360 pixels, at least one pixel.
struct AdSize {
    enum class Kind { Standard, Smart, AnchoredAdaptive, MediumRectangle };
    Kind kind = Kind::Standard;
    /// Width in dp; for Smart, 0 = the full screen width.
    int width = 320;
    /// Height in dp; for Smart, set when drawn (32, 50 or 90 by the screen's height).
    int height = 50;

    /// 320 x 50.
    static AdSize standard() { return {Kind::Standard, 320, 50}; }
    /// The full screen width, 32 to 90 high by the screen's height.
    static AdSize smart() { return {Kind::Smart, 0, 50}; }
    /// `widthDp` wide (clamped to 32..10000), 50 to 90 high (about a sixth of the width), for a
    /// landscape screen. Unlike the real network's it does not query the device: it is exact.
    static AdSize anchoredAdaptive(int widthDp);
    /// 300 x 250.
    static AdSize mediumRectangle() { return {Kind::MediumRectangle, 300, 250}; }
};

/// The app's state as the app-state notifier reports it (background 0, foreground 1).
enum class AppState { Background = 0, Foreground = 1 };
/// "Background" or "Foreground".
const char* appStateName(AppState state);

/// A list of callbacks that game code attaches to an ad (`ad.onClosed.add(...)`): every attached
/// callback runs, in the order attached, each time the event happens. Attaching the same handler
/// twice makes it run twice, as the real networks' events do.
template <class... Args>
class AdEvent {
  public:
    void add(std::function<void(Args...)> fn) {
        if (fn) fns_.push_back(std::move(fn));
    }
    /// Drops every attached callback.
    void clear() { fns_.clear(); }
    /// How many are attached.
    size_t size() const { return fns_.size(); }
    /// Runs each callback attached now (ones attached meanwhile wait for the next time).
    void fire(Args... args) const {
        auto now = fns_;
        for (auto& fn : now) fn(args...);
    }

  private:
    std::vector<std::function<void(Args...)>> fns_;
};

}  // namespace platform
