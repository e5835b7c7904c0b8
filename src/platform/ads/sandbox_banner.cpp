/*
 * Runs a banner from load request to tap. A load asks the sandbox for an answer after a delay, and
 * a filled answer sets creative_, which visible(), touch() and draw() depend on. Painting spans
 * two calls: draw() paints in full and notes the look in drawing_, then drawn() may turn it into a
 * snapshot for later frames. The sandbox is held weakly, so loading, showing, touching and drawing
 * do nothing once it is gone.
 */
#include "platform/ads/sandbox_banner.h"

#include <algorithm>

namespace platform {

SandboxBannerView::SandboxBannerView(std::weak_ptr<AdSandbox> sandbox, std::string adUnitId, AdSize size,
                                     AdPosition position)
    : sandbox_(std::move(sandbox)), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

SandboxBannerView::~SandboxBannerView() {
    if (auto s = sandbox_.lock()) s->removeBanner(*this);
}

const char* SandboxBannerView::format() const {
    return size_.kind == AdSize::Kind::MediumRectangle ? "mrec" : "banner";
}

void SandboxBannerView::loadAd(const AdRequest&) {
    auto s = sandbox_.lock();
    if (!s || destroyed_) return;
    s->journal(AdNetworkId::Primary, format(), "load", adUnitId_);
    // Numbers the request so that only the newest is answered. If two loads start before the first
    // answer, loads_ is 2 and the callback carrying 1 returns without an event or a journal entry.
    const int load = ++loads_;
    // Fill and reachability are captured now, so a change during the latency does not alter this
    // answer.
    const bool fills = s->settings().fills(AdNetworkId::Primary, format());
    const bool online = s->online();
    s->after(s->settings().latency(AdNetworkId::Primary), [weak = weak_from_this(), load, fills, online] {
        auto self = weak.lock();
        auto sandbox = self ? self->sandbox_.lock() : nullptr;
        if (!sandbox || self->destroyed_ || load != self->loads_) return;
        // Being offline outranks no fill. A failure leaves creative_ alone, so a banner that
        // loaded earlier keeps its old creative.
        if (!online || !fills) {
            sandbox->journal(AdNetworkId::Primary, self->format(), "failed", self->adUnitId_);
            self->onAdFailedToLoad.fire(online ? AdError{kAdErrorNoFill, "No fill."}
                                               : AdError{kAdErrorNetwork, "Network error."});
            return;
        }
        self->creative_ = &sandbox->nextCreative();
        sandbox->journal(AdNetworkId::Primary, self->format(), "loaded", self->adUnitId_);
        self->onAdLoaded.fire();
    });
}

void SandboxBannerView::show() {
    auto s = sandbox_.lock();
    if (!s || destroyed_) return;
    s->journal(AdNetworkId::Primary, format(), "show", adUnitId_);
    shown_ = true;
}

void SandboxBannerView::hide() {
    auto s = sandbox_.lock();
    if (!s || destroyed_) return;
    s->journal(AdNetworkId::Primary, format(), "hide", adUnitId_);
    shown_ = false;
}

void SandboxBannerView::destroy() {
    auto s = sandbox_.lock();
    if (!s || destroyed_) return;
    s->journal(AdNetworkId::Primary, format(), "destroy", adUnitId_);
    destroyed_ = true;
    // The destructor calls removeBanner() again while the sandbox lives, so removal has to accept
    // a view that is already out.
    s->removeBanner(*this);
}

void SandboxBannerView::setPosition(AdPosition position) {
    position_ = position;
}

ScreenRect SandboxBannerView::rect(glm::ivec2 screen) const {
    const float dp = AdSandbox::dp(screen), W = float(screen.x), H = float(screen.y);
    float w = float(size_.width) * dp, h = float(size_.height) * dp;
    if (size_.kind == AdSize::Kind::Smart) {
        // With dp at 3, a screen 1920 pixels high is 640 dp, which picks the 50 dp strip, 150
        // pixels.
        const float heightDp = H / dp;
        w = W;
        h = float(heightDp < 400 ? 32 : heightDp <= 720 ? 50 : 90) * dp;
    } else if (size_.kind == AdSize::Kind::AnchoredAdaptive) {
        // Like the network's own: never taller than 15 % of the screen's height (nor below 50 dp),
        // so a wide, short screen keeps most of the game in view.
        h = std::min(h, std::max(50 * dp, 0.15f * H));
    }
    // Clamping before the position is worked out keeps x and y from going negative when the ad is
    // larger than the screen.
    w = std::min(w, W);
    h = std::min(h, H);
    float x = (W - w) / 2, y = 0;
    switch (position_) {
        case AdPosition::Top:
            break;
        case AdPosition::Bottom:
            y = H - h;
            break;
        case AdPosition::TopLeft:
            x = 0;
            break;
        case AdPosition::TopRight:
            x = W - w;
            break;
        case AdPosition::BottomLeft:
            x = 0, y = H - h;
            break;
        case AdPosition::BottomRight:
            x = W - w, y = H - h;
            break;
        case AdPosition::Center:
            y = (H - h) / 2;
            break;
    }
    return {x, y, w, h};
}

UiRect SandboxBannerView::hitRegion(glm::ivec2 screen) const {
    const ScreenRect r = rect(screen);
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

void SandboxBannerView::touch(const TouchPoint& t) {
    auto s = sandbox_.lock();
    // Only a release counts as a tap, and visible() also guarantees that creative_ is set for the
    // dereference below.
    if (!s || t.phase != TouchPhase::Ended || !visible()) return;
    s->journal(AdNetworkId::Primary, format(), "click", adUnitId_);
    s->openLink(creative_->link);
    s->after(0.0, [weak = weak_from_this()] {
        if (auto self = weak.lock()) self->onAdClicked.fire();
    });
}

void SandboxBannerView::draw(Renderer2D& renderer, glm::ivec2 screen) {
    auto s = sandbox_.lock();
    CreativePainter* p = s ? s->painter() : nullptr;
    if (!p || !creative_) return;
    const float dp = AdSandbox::dp(screen);
    if (size_.kind == AdSize::Kind::MediumRectangle) return p->mediumRectangle(renderer, rect(screen), dp, *creative_);
    const BannerLook look{creative_, wholePixels(rect(screen)), dp};
    if (snapshot_.holds(look)) return snapshot_.draw(renderer);
    p->banner(renderer, look.rect, dp, *creative_);
    // A look that was tried but is not held is not queued again; it goes on being painted in full.
    if (!snapshot_.tried(look)) drawing_ = look;
}

void SandboxBannerView::drawn(glm::ivec2 screen, bool covered) {
    // A covered strip is not captured. Clearing drawing_ either way means only a look painted
    // since the last call can become the snapshot.
    if (drawing_ && !covered) snapshot_.take(*drawing_, screen);
    drawing_.reset();
}

}  // namespace platform
