/*
 * Runs the sandbox ad networks on a clock summed from frame times. Callers queue callbacks with
 * after(); sampleInput() moves the clock on and passes those that are due from pending_ to ready_,
 * and the main-thread queue then runs them in deliverReady(). At most one full-screen ad lives in
 * showing_: showFullScreen() fills it, and it leaves through endFullScreen(), which journals and
 * answers, or dropFullScreen(), which does neither. Its reward, click and close answers also go
 * through after(), tagged with the owner so that forget() can find them.
 */
#include "platform/ads/ad_sandbox.h"

#include <algorithm>

#include "platform/device/device.h"

namespace platform {

/// The full-screen ad on the overlay: the whole screen takes touches while it shows.
class AdSandbox::FullScreenElement : public OverlayElement {
  public:
    explicit FullScreenElement(AdSandbox& sandbox) : sandbox_(sandbox) {}
    bool shown() const override { return sandbox_.showing_.has_value(); }
    UiRect hitRegion(glm::ivec2 screen) const override { return {{0.0f, 0.0f}, glm::vec2(screen)}; }
    void touch(const TouchPoint& t) override {
        // Only a lifted finger counts as a tap; the other phases are ignored.
        if (t.phase != TouchPhase::Ended || !sandbox_.showing_) return;
        // The buttons are laid out for the size stored by the last draw(), since a touch does not
        // carry the screen size.
        const FullScreenButtons b =
            CreativePainter::fullScreenButtons(screen_, sandbox_.showing_->show.style);
        auto inside = [&](const ScreenRect& r) {
            return t.position.x >= r.x && t.position.x <= r.x + r.width && t.position.y >= r.y &&
                   t.position.y <= r.y + r.height;
        };
        // closeFullScreen() refuses while closeIn() is above zero, so a tap here before the button
        // appears has no effect, and it does not fall through to the call to action either.
        if (inside(b.close)) {
            sandbox_.closeFullScreen();
        } else if (inside(b.callToAction)) {
            const FullScreenShow& s = sandbox_.showing_->show;
            sandbox_.journal(s.network, s.format, "click", s.unit);
            if (s.creative) sandbox_.openLink(s.creative->link);
            if (s.clicked) sandbox_.after(0.0, s.clicked, s.owner);
        }
    }
    void draw(Renderer2D& renderer, glm::ivec2 screen) override {
        screen_ = screen;
        if (CreativePainter* p = sandbox_.painter()) p->fullScreen(renderer, screen, sandbox_.view());
    }

  private:
    AdSandbox& sandbox_;
    glm::ivec2 screen_{1280, 720};  // the last drawn size, for hit tests
};

AdSandbox::AdSandbox(Engine& engine, Parts parts)
    : mainThread_(engine.mainThread()),
      settings_(std::move(parts.settings)),
      script_(parts.script),
      journal_(parts.journal),
      creatives_(std::move(parts.creatives)),
      regular_(std::move(parts.regular)),
      bold_(std::move(parts.bold)),
      overlay_(std::move(parts.overlay)),
      device_(parts.device),
      element_(std::make_unique<FullScreenElement>(*this)) {
    // The painter needs both fonts. They are declared before painter_ in the class, so they are
    // destroyed after it.
    if (regular_ && bold_) painter_ = std::make_unique<CreativePainter>(*regular_, *bold_);
    // Re-added on top whenever an ad takes the screen, so it covers the banners.
    overlay_->add(*element_);
}

// The overlay is shared and may outlive the sandbox, so the elements must come off before element_
// and the sandbox state it reads are destroyed.
AdSandbox::~AdSandbox() {
    for (OverlayElement* b : banners_) overlay_->remove(*b);
    overlay_->remove(*element_);
}

void AdSandbox::addBanner(OverlayElement& element) {
    banners_.push_back(&element);
    overlay_->add(element);
    // A full-screen ad stays above the banners.
    if (showing_) {
        overlay_->remove(*element_);
        overlay_->add(*element_);
    }
}

void AdSandbox::removeBanner(OverlayElement& element) {
    std::erase(banners_, &element);
    overlay_->remove(element);
}

void AdSandbox::sampleInput(Engine& engine) {
    const double dt = engine.unscaledDeltaTime();
    now_ += dt;
    // Runs after the clock moved and before due answers are collected, so a reward or close queued
    // here with no delay is already due and goes out in this same pass.
    if (showing_) advanceFullScreen(dt);
    // Due answers go to the queue in the order they fell due (ties: the order they were asked).
    std::vector<Due> due;
    // Answers not yet due stay in front, in order; the due ones end up behind `split` and are
    // moved out.
    auto split =
        std::stable_partition(pending_.begin(), pending_.end(), [&](const Due& d) { return d.at > now_; });
    std::move(split, pending_.end(), std::back_inserter(due));
    pending_.erase(split, pending_.end());
    if (due.empty()) return;
    std::stable_sort(due.begin(), due.end(),
                     [](const Due& a, const Due& b) { return a.at != b.at ? a.at < b.at : a.seq < b.seq; });
    // Answers still waiting in ready_ mean a delivery is already posted and will take the new ones
    // along, so a second post is not needed.
    const bool posted = !ready_.empty();
    std::move(due.begin(), due.end(), std::back_inserter(ready_));
    if (!posted)
        mainThread_.post([weak = weak_from_this()] {
            // The queue may run this after the sandbox is gone; the weak pointer then makes it do
            // nothing.
            if (auto self = weak.lock()) self->deliverReady();
        });
}

void AdSandbox::deliverReady() {
    // A callback may call forget(), which erases from ready_, so the loop runs over a list of its
    // own.
    auto now = std::move(ready_);
    ready_.clear();
    for (Due& d : now) d.fn();
}

void AdSandbox::journal(AdNetworkId network, const std::string& format, const std::string& action,
                        const std::string& unit) {
    journal_.add({adNetworkName(network), format, action, unit});
}

void AdSandbox::after(double seconds, std::function<void()> fn, const void* listener) {
    // A negative delay counts as 0. The sequence number keeps two answers with the same due time
    // in the order they were asked.
    pending_.push_back({now_ + std::max(seconds, 0.0), seq_++, listener, std::move(fn)});
}

void AdSandbox::forget(const void* listener) {
    if (!listener) return;
    std::erase_if(pending_, [&](const Due& d) { return d.listener == listener; });
    std::erase_if(ready_, [&](const Due& d) { return d.listener == listener; });
    // The ad itself stays on screen and can still be closed; only its callbacks are cleared, so no
    // later answer reaches this listener.
    if (showing_ && showing_->show.owner == listener) {
        showing_->show.reward = nullptr;
        showing_->show.closed = nullptr;
        showing_->show.clicked = nullptr;
    }
}

bool AdSandbox::online() const {
    return !device_ || device_->reachability() != Reachability::NotReachable;
}

void AdSandbox::openLink(const std::string& link) {
    if (device_) device_->openUrl(link);
}

std::optional<AdFinish> AdSandbox::takeFinish() {
    auto f = script_.finish;
    script_.finish.reset();
    return f;
}

float AdSandbox::dp(glm::ivec2 screen) {
    // A phone is 360 dp across its shorter side; a squarer screen is a larger device, at least
    // 640 dp across its longer side, so a 300 dp medium rectangle leaves room beside it.
    const float shorter = float(std::min(screen.x, screen.y)), longer = float(std::max(screen.x, screen.y));
    // At 1280 x 720 both ratios give 2 pixels per dp. At 1024 x 768 they give about 2.13 and 1.6,
    // so 1.6 is used. At 320 x 240 both are below 1 and the floor of 1 applies.
    return std::max(1.0f, std::min(shorter / 360.0f, longer / 640.0f));
}

bool AdSandbox::showFullScreen(FullScreenShow show, std::optional<AdFinish> finish) {
    // A refused show returns before the journal is written, so it leaves no entry and the current
    // ad is untouched.
    if (showing_) return false;
    journal(show.network, show.format, "show", show.unit);
    showing_ = Showing{std::move(show), 0.0, false, finish};
    // Above every banner while it shows.
    overlay_->remove(*element_);
    overlay_->add(*element_);
    return true;
}

void AdSandbox::advanceFullScreen(double dt) {
    Showing& s = *showing_;
    s.elapsed += dt;
    // `paid` limits the reward to once per show. It is queued before any close from the same step,
    // so the lower sequence number delivers the reward first.
    if (s.show.rewarded && !s.paid && s.elapsed >= s.show.videoSeconds) {
        s.paid = true;
        journal(s.show.network, s.show.format, "reward", s.show.unit);
        if (s.show.reward) after(0.0, s.show.reward, s.show.owner);
    }
    if (!s.finish) return;
    const double video = s.show.videoSeconds;
    // A skip comes when the skip button does (at least a second in); a completion a second after
    // the video ended, or a while after a still showed.
    const double end = *s.finish == AdFinish::Skip ? std::max(s.show.closeAfter, 1.0)
                                                   : (video > 0.0 ? video + 1.0 : settings_.finishAfter);
    // A skip with closeAfter 5 ends at 5 seconds, and with closeAfter 0 at 1 second; a completed
    // 15-second video ends at 16.
    if (s.elapsed >= end) endFullScreen();
}

bool AdSandbox::closeFullScreen() {
    if (!showing_ || closeIn() > 0.0) return false;
    endFullScreen();
    return true;
}

double AdSandbox::closeIn() const {
    return showing_ ? std::max(showing_->show.closeAfter - showing_->elapsed, 0.0) : 0.0;
}

void AdSandbox::endFullScreen() {
    Showing s = std::move(*showing_);
    // Cleared before the close answer is queued, so the callback finds the screen free and may
    // show another ad. The local copy holds keepAlive until this method returns.
    showing_.reset();
    // A still always counts as watched; a 15-second video closed at 5 seconds does not.
    const bool watched = s.show.videoSeconds <= 0.0 || s.elapsed >= s.show.videoSeconds;
    journal(s.show.network, s.show.format, "closed", s.show.unit);
    if (s.show.closed)
        after(
            0.0, [closed = s.show.closed, watched] { closed(watched); }, s.show.owner);
}

void AdSandbox::dropFullScreen(const void* owner) {
    // An ad of another owner is left alone. Answers already queued are not removed here; forget()
    // does that.
    if (showing_ && showing_->show.owner == owner) showing_.reset();
}

FullScreenView AdSandbox::view() const {
    FullScreenView v;
    if (!showing_) return v;
    const Showing& s = *showing_;
    v.style = s.show.style;
    v.creative = s.show.creative;
    v.elapsed = s.elapsed;
    v.videoSeconds = s.show.videoSeconds;
    v.closeIn = closeIn();
    v.closeVisible = v.closeIn <= 0.0;
    v.rewarded = s.show.rewarded;
    v.paid = s.paid;
    return v;
}

}  // namespace platform
