#pragma once
// The consent form as the user sees it, on the overlay layer above the game: a card over a dimmed
// screen with a short purpose text, the privacy-policy link, "Decline" and "Accept" of equal
// weight, and "Manage options", which turns the card to one switch per purpose (ads
// personalisation, analytics) with "Decline all" and "Save choices". While it shows it takes
// every touch, so nothing beneath is pressed. A control acts when a touch that began on it ends
// on it. Main thread only.

#include <functional>

#include "platform/ui/overlay.h"

namespace platform {

class Font;

/// The controls of the form, for layout and tests.
enum class ConsentControl { Accept, Decline, Manage, Policy, AdsSwitch, AnalyticsSwitch, SaveChoices, DeclineAll, Back };

class ConsentFormView : public OverlayElement {
  public:
    /// What the user chose: each purpose allowed or not.
    using Answer = std::function<void(bool adsPersonalisation, bool analytics)>;

    /// Shows the collapsed card; switches start at `ads` and `analytics`. `answered` runs once,
    /// when the user accepts, declines or saves; the form is hidden before it runs.
    void open(bool ads, bool analytics, Answer answered);
    /// Hides the form without an answer.
    void close() { shown_ = false; }
    /// Runs when the privacy-policy link is tapped.
    void setPolicyOpener(std::function<void()> open) { openPolicy_ = std::move(open); }
    /// Fonts of the texts (not owned; nullptr draws no text).
    void setFonts(const Font* regular, const Font* bold) { regular_ = regular, bold_ = bold; }

    bool managing() const { return managing_; }
    bool adsSwitch() const { return ads_; }
    bool analyticsSwitch() const { return analytics_; }
    /// Where `control` sits on a screen of `screen` pixels (origin top-left); an empty rect when
    /// the current card does not show it.
    UiRect rectOf(ConsentControl control, glm::ivec2 screen) const;
    /// Acts as a tap on `control` does (nothing when the current card does not show it).
    void press(ConsentControl control);

    // OverlayElement
    bool shown() const override { return shown_; }
    UiRect hitRegion(glm::ivec2 screen) const override;
    void touch(const TouchPoint& touch) override;
    void draw(Renderer2D& renderer, glm::ivec2 screen) override;

  private:
    void answer(bool ads, bool analytics);
    bool controlAt(glm::vec2 pixel, glm::ivec2 screen, ConsentControl& out) const;

    bool shown_ = false;
    bool managing_ = false;
    bool ads_ = false;
    bool analytics_ = false;
    Answer answered_;
    std::function<void()> openPolicy_;
    const Font* regular_ = nullptr;
    const Font* bold_ = nullptr;
    mutable glm::ivec2 screen_{1280, 720};  // of the last draw or hit test
    bool pressing_ = false;
    ConsentControl pressed_ = ConsentControl::Accept;
};

}  // namespace platform
