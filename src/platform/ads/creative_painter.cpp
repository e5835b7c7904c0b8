/*
 * Turns a creative's texts, colours and pictures into 2D draw calls for the banner strip, the
 * medium rectangle and three full-screen styles. fullScreen picks still, video or splash from the
 * view's style, and each of those builds its frame back to front from the shared helpers for
 * pictures, texts, buttons and badges. No ad progress is kept here: timing and reward state arrive
 * with each FullScreenView, and the only state that grows is the texture cache. Button rectangles
 * come from static functions, so drawing and hit testing can share one set of numbers.
 */
#include "platform/ads/creative_painter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/text_layout.h"

namespace platform {

namespace {

constexpr glm::vec4 kWhite{1.0f}, kInk{0.13f, 0.14f, 0.16f, 1.0f}, kGrey{0.42f, 0.45f, 0.5f, 1.0f};
constexpr glm::vec4 kBadge{0.98f, 0.8f, 0.18f, 1.0f};

// Alpha is left as it is, so darkening an opaque fill keeps it opaque.
glm::vec4 shade(glm::vec4 c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

RectStyle solid(glm::vec4 fill) {
    RectStyle style;
    style.fill = fill;
    return style;
}

/// The part of a `w` x `h` picture that covers a `rw` x `rh` rectangle without stretching.
glm::vec4 coverUv(int w, int h, float rw, float rh) {
    // Sizes of zero or less would break the divisions below, so the whole picture is used instead.
    if (w <= 0 || h <= 0 || rw <= 0 || rh <= 0) return {0, 0, 1, 1};
    const float pic = float(w) / float(h), box = rw / rh;
    if (pic > box) {
        // The picture is wider than the box: full height stays and both sides lose the same
        // amount. 16:9 in a square box gives keep 0.5625, so u runs from 0.219 to 0.781.
        const float keep = box / pic;
        return {(1 - keep) / 2, 0, (1 + keep) / 2, 1};
    }
    // The picture is taller than the box or equal: full width stays. 16:9 in a 2:1 box keeps
    // 0.889, so v runs from 0.056 to 0.944.
    const float keep = pic / box;
    return {0, (1 - keep) / 2, 1, (1 + keep) / 2};
}

/// The middle `1 / zoom` of `uv` (a video's slow push-in).
glm::vec4 zoomUv(glm::vec4 uv, float zoom) {
    // Shrinking around the centre keeps a crop from coverUv centred and in proportion. A full 0..1
    // range at zoom 1.12 becomes 0.054 to 0.946. zoom must not be zero.
    const glm::vec2 c{(uv.x + uv.z) / 2, (uv.y + uv.w) / 2},
        half{(uv.z - uv.x) / (2 * zoom), (uv.w - uv.y) / (2 * zoom)};
    return {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y};
}

}  // namespace

// Looks the texture up by the image's address, not its pixels, so an image must stay alive and
// unchanged at that address while the painter uses it. Whatever the upload gave is stored, null
// included, so it is not tried again. Entries stay until the painter is destroyed.
const Texture* CreativePainter::texture(const Image& image) {
    if (!image.valid()) return nullptr;
    auto it = textures_.find(&image);
    if (it == textures_.end()) it = textures_.emplace(&image, Texture::create(image).object).first;
    return it->second.get();
}

void CreativePainter::text(Renderer2D& r, const std::string& s, glm::vec2 at, float size, glm::vec4 colour,
                           bool bold, float wrap, TextAlign align, TextAnchor anchor) {
    TextStyle style;
    style.font = bold ? &bold_ : &regular_;
    // Keeps the font at one pixel or more when a tiny screen or rectangle scales the layout down.
    style.format.size = std::max(size, 1.0f);
    style.format.wrapWidth = wrap;
    style.format.align = align;
    style.anchor = anchor;
    style.colour = colour;
    r.drawText(s, at, style);
}

void CreativePainter::picture(Renderer2D& r, const Image& image, const ScreenRect& rect, float radius,
                              glm::vec4 uv, glm::vec4 fallback) {
    if (const Texture* t = texture(image)) {
        ImageStyle style;
        style.uv = uv;
        style.cornerRadius = radius;
        r.drawImage(*t, rect, style);
        return;
    }
    // No texture: a gradient fills the same rectangle, so a missing picture leaves the layout
    // intact. uv plays no part here.
    RectStyle style;
    style.fill = fallback;
    style.fillBottom = shade(fallback, 0.6f);
    style.cornerRadius = radius;
    r.drawRect(rect, style);
}

// The box is 4.6 by 1.5 text sizes and the text sits at half of each: size 10 gives 46 x 15 with
// its middle at 23, 7.5. The full-screen layouts use the 2.3 to centre the badge, so the factors
// must change together.
void CreativePainter::testBadge(Renderer2D& r, glm::vec2 at, float size) {
    RectStyle style;
    style.fill = kBadge;
    style.cornerRadius = size * 0.3f;
    r.drawRect({at.x, at.y, size * 4.6f, size * 1.5f}, style);
    text(r, "Test Ad", {at.x + size * 2.3f, at.y + size * 0.75f}, size, kInk, true, 0, TextAlign::Centre,
         TextAnchor::Middle);
}

void CreativePainter::button(Renderer2D& r, const ScreenRect& rect, const std::string& label, glm::vec4 fill,
                             glm::vec4 ink, float size) {
    RectStyle style;
    style.fill = fill;
    style.fillBottom = shade(fill, 0.85f);
    // Half the height as radius rounds the ends into a pill.
    style.cornerRadius = rect.height / 2;
    style.shadow = {{0, size * 0.12f}, size * 0.3f, {0, 0, 0, 0.25f}};
    r.drawRect(rect, style);
    text(r, label, {rect.x + rect.width / 2, rect.y + rect.height / 2}, size, ink, true, 0, TextAlign::Centre,
         TextAnchor::Middle);
}

ScreenRect CreativePainter::bannerButton(const ScreenRect& rect, float dp) {
    // The 30% cap leaves a narrow strip room for its texts. At dp 1 a 360 x 50 strip gives 84 x 34
    // at x 268, y 8; a 200 wide one gives a width of 60. The strip must be taller than 16 dp for a
    // positive height.
    const float w = std::min(84 * dp, rect.width * 0.3f), h = rect.height - 16 * dp;
    return {rect.x + rect.width - w - 8 * dp, rect.y + (rect.height - h) / 2, w, h};
}

void CreativePainter::banner(Renderer2D& r, const ScreenRect& rect, float dp, const HouseCreative& c) {
    RectStyle card;
    card.fill = kWhite;
    card.fillBottom = glm::vec4(0.93f, 0.94f, 0.96f, 1.0f);
    card.borderWidth = std::max(1.0f, dp * 0.5f);
    card.borderColour = {0.8f, 0.82f, 0.86f, 1.0f};
    r.drawRect(rect, card);
    r.pushClip(rect);
    const float pad = 5 * dp, side = rect.height - 2 * pad;
    // The icon is dereferenced unchecked, so the creative must have its pictures set, as
    // HouseCreatives does before it hands one out.
    picture(r, *c.icon, {rect.x + pad, rect.y + pad, side, side}, 7 * dp, {0, 0, 1, 1}, c.colour);
    const ScreenRect cta = bannerButton(rect, dp);
    // The texts get what the icon and the button leave: in a 360 x 50 strip at dp 1, textX is 50
    // and textW is 268 - 50 - 6 = 212.
    const float textX = rect.x + pad * 2 + side, textW = cta.x - textX - 6 * dp;
    const float big = std::clamp(rect.height * 0.3f, 11 * dp, 20 * dp);
    // A narrow strip shortens its lines with an ellipsis rather than cutting a letter in half.
    const auto fitted = [&](const std::string& s, const Font& font, float size) {
        TextFormat format;
        format.size = size;
        return fitOnOneLine(font, s, format, textW);
    };
    text(r, fitted(c.headline, bold_, big), {textX, rect.y + rect.height * 0.3f}, big, kInk, true, 0, TextAlign::Left,
         TextAnchor::Middle);
    text(r, fitted(c.body, regular_, big * 0.72f), {textX, rect.y + rect.height * 0.68f}, big * 0.72f, kGrey, false, 0,
         TextAlign::Left, TextAnchor::Middle);
    button(r, cta, c.callToAction, c.colour, kWhite, std::min(cta.height * 0.42f, 14 * dp));
    // Drawn after the icon, whose top left corner it overlaps, so the mark stays on top.
    testBadge(r, {rect.x + 1, rect.y + 1}, 6.5f * dp);
    // Pairs with pushClip above; returning between the two would leave the clip on for later
    // drawing.
    r.popClip();
}

void CreativePainter::mediumRectangle(Renderer2D& r, const ScreenRect& rect, float dp,
                                      const HouseCreative& c) {
    RectStyle card;
    card.fill = kWhite;
    card.borderWidth = std::max(1.0f, dp * 0.5f);
    card.borderColour = {0.8f, 0.82f, 0.86f, 1.0f};
    card.shadow = {{0, 2 * dp}, 6 * dp, {0, 0, 0, 0.35f}};
    // Drawn before the clip is set, which would cut off the shadow outside the card.
    r.drawRect(rect, card);
    r.pushClip(rect);
    // The art's height is fixed while the button is measured from the bottom edge. At dp 1 and 250
    // high, the art ends at 150, the icon spans 158 to 198 and the button 210 to 242; below 238
    // high the icon and button would overlap.
    const ScreenRect art{rect.x, rect.y, rect.width, 150 * dp};
    picture(r, *c.art, art, 0, coverUv(c.art->width, c.art->height, art.width, art.height), c.colour);
    const float pad = 10 * dp, icon = 40 * dp, y = art.y + art.height + 8 * dp;
    picture(r, *c.icon, {rect.x + pad, y, icon, icon}, 8 * dp, {0, 0, 1, 1}, c.accent);
    const float textX = rect.x + pad * 2 + icon, textW = rect.x + rect.width - pad - textX;
    text(r, c.headline, {textX, y}, 15 * dp, kInk, true, textW);
    text(r, c.advertiser, {textX, y + 20 * dp}, 10 * dp, kGrey, false, textW);
    const ScreenRect cta{rect.x + pad, rect.y + rect.height - 40 * dp, rect.width - 2 * pad, 32 * dp};
    button(r, cta, c.callToAction, c.colour, kWhite, 14 * dp);
    testBadge(r, {rect.x + 4 * dp, rect.y + 4 * dp}, 8 * dp);
    r.popClip();
}

// One unit u is a hundredth of the screen's height, and widths use it too: at 1920 x 1080 u is
// 10.8, so the Still close button is 86.4 square. Each close button ends 3u from the right edge.
// The drawing code takes its rectangles from here, so a button is moved here and nowhere else.
FullScreenButtons CreativePainter::fullScreenButtons(glm::ivec2 screen, FullScreenStyle style) {
    const float W = float(screen.x), H = float(screen.y), u = H / 100.0f;
    FullScreenButtons b;
    if (style == FullScreenStyle::Splash) {
        b.close = {W - 34 * u, 3 * u, 31 * u, 8 * u};
        b.callToAction = {W / 2 - 18 * u, 85 * u, 36 * u, 9 * u};
    } else if (style == FullScreenStyle::Video) {
        b.close = {W - 20 * u, 3 * u, 17 * u, 8 * u};
        b.callToAction = {W - 33 * u, 86 * u, 29 * u, 9 * u};
    } else {
        b.close = {W - 11 * u, 3 * u, 8 * u, 8 * u};
        b.callToAction = {W / 2 + 18 * u, 84 * u, 30 * u, 10 * u};
    }
    return b;
}

void CreativePainter::closeButton(Renderer2D& r, const ScreenRect& rect, const FullScreenView& v,
                                  bool onDark) {
    RectStyle style;
    style.fill = onDark ? glm::vec4(0, 0, 0, 0.55f) : glm::vec4(1, 1, 1, 0.9f);
    style.cornerRadius = rect.height / 2;
    style.borderWidth = 2;
    style.borderColour = onDark ? glm::vec4(1, 1, 1, 0.7f) : glm::vec4(0.3f, 0.3f, 0.3f, 0.6f);
    r.drawRect(rect, style);
    const glm::vec4 ink = onDark ? kWhite : kInk;
    const glm::vec2 mid{rect.x + rect.width / 2, rect.y + rect.height / 2};
    // The splash label is much longer than the others, so it gets smaller letters: 2.72u instead
    // of 4u in a button 8u tall.
    const float size = rect.height * (v.style == FullScreenStyle::Splash ? 0.34f : 0.5f);
    std::string label;
    // The countdown comes before the style tests, so it shows in any style while closing is not
    // possible. 2.3 seconds left reads 3, and an overdue countdown stays at 0. A rewarded video
    // offers "Skip" only until it has paid.
    if (!v.closeVisible)
        label = std::to_string(int(std::ceil(std::max(v.closeIn, 0.0))));
    else if (v.style == FullScreenStyle::Splash)
        label = "Continue to app \u203A";
    else if (v.style == FullScreenStyle::Video && v.rewarded && !v.paid)
        label = "Skip \u2715";
    else
        label = "\u2715";
    text(r, label, mid, size, ink, true, 0, TextAlign::Centre, TextAnchor::Middle);
}

void CreativePainter::fullScreen(Renderer2D& r, glm::ivec2 screen, const FullScreenView& v) {
    // The three painters below dereference the creative without a check of their own, so they must
    // be reached through here.
    if (!v.creative) return;
    if (v.style == FullScreenStyle::Video)
        video(r, screen, v);
    else if (v.style == FullScreenStyle::Splash)
        splash(r, screen, v);
    else
        still(r, screen, v);
}

void CreativePainter::still(Renderer2D& r, glm::ivec2 screen, const FullScreenView& v) {
    const HouseCreative& c = *v.creative;
    const float W = float(screen.x), H = float(screen.y), u = H / 100.0f;
    RectStyle back;
    back.fill = shade(c.colour, 0.55f);
    back.fillBottom = glm::vec4(0.05f, 0.06f, 0.08f, 1.0f);
    r.drawRect({0, 0, W, H}, back);
    // At 16:9 the art is 110.2u wide. A screen narrower than 118.2u cuts the width but not the
    // height, and coverUv then trims the picture's sides instead of squeezing it.
    const float artH = 62 * u, artW = std::min(artH * 16 / 9, W - 8 * u);
    const ScreenRect art{(W - artW) / 2, 14 * u, artW, artH};
    RectStyle frame;
    frame.fill = kWhite;
    frame.cornerRadius = 3 * u;
    frame.shadow = {{0, u}, 3 * u, {0, 0, 0, 0.5f}};
    // Reaches 0.6u past the art on each side, which leaves a white border once the picture lies on
    // top.
    r.drawRect({art.x - 0.6f * u, art.y - 0.6f * u, art.width + 1.2f * u, art.height + 1.2f * u}, frame);
    picture(r, *c.art, art, 2.6f * u, coverUv(c.art->width, c.art->height, art.width, art.height), c.colour);
    const FullScreenButtons b = fullScreenButtons(screen, FullScreenStyle::Still);
    const float iconS = 12 * u, x0 = art.x;
    picture(r, *c.icon, {x0, 81 * u, iconS, iconS}, 2.5f * u, {0, 0, 1, 1}, c.accent);
    // The texts wrap 2u before the button. On a 16:9 screen textX is 48.3u and the button starts
    // at 106.9u, which leaves 56.6u.
    const float textX = x0 + iconS + 2.5f * u, textW = b.callToAction.x - textX - 2 * u;
    text(r, c.headline, {textX, 81.5f * u}, 5 * u, kWhite, true, textW);
    text(r, c.body, {textX, 88 * u}, 2.8f * u, glm::vec4(0.85f, 0.87f, 0.9f, 1.0f), false, textW);
    button(r, b.callToAction, c.callToAction, c.accent, kInk, 4 * u);
    // The badge is 4.6 * 3u wide, so starting 2.3 * 3u left of the middle centres it.
    testBadge(r, {W / 2 - 2.3f * 3 * u, 4 * u}, 3 * u);
    text(r, c.advertiser, {4 * u, 7 * u}, 2.6f * u, glm::vec4(1, 1, 1, 0.75f), false, 0, TextAlign::Left,
         TextAnchor::Middle);
    closeButton(r, b.close, v, true);
}

void CreativePainter::video(Renderer2D& r, glm::ivec2 screen, const FullScreenView& v) {
    const HouseCreative& c = *v.creative;
    const float W = float(screen.x), H = float(screen.y), u = H / 100.0f;
    const bool ended = v.elapsed >= v.videoSeconds;
    // The 0.001 floor avoids dividing by zero, and the clamp holds the zoom and the progress bar
    // at their last values once the video is over. 7.5 of 30 seconds gives t = 0.25: zoom 1.03 and
    // a quarter of the bar.
    const float t = float(std::clamp(v.elapsed / std::max(v.videoSeconds, 0.001), 0.0, 1.0));
    r.drawRect({0, 0, W, H}, solid(glm::vec4(0, 0, 0, 1)));
    // A slow push-in stands for the video's motion.
    const glm::vec4 uv = zoomUv(coverUv(c.art->width, c.art->height, W, H), 1.0f + 0.12f * t);
    picture(r, *c.art, {0, 0, W, H}, 0, uv, c.colour);
    RectStyle top;
    top.fill = glm::vec4(0, 0, 0, 0.55f);
    top.fillBottom = glm::vec4(0, 0, 0, 0);
    r.drawRect({0, 0, W, 16 * u}, top);
    RectStyle bottom;
    bottom.fill = glm::vec4(0, 0, 0, 0);
    bottom.fillBottom = glm::vec4(0, 0, 0, 0.75f);
    r.drawRect({0, 72 * u, W, 28 * u}, bottom);
    const FullScreenButtons b = fullScreenButtons(screen, FullScreenStyle::Video);
    // The countdown pill: what is left of the video, and what it pays.
    const int left = int(std::ceil(std::max(v.videoSeconds - v.elapsed, 0.0)));
    // A rewarded video goes by v.paid, not by the clock, so it reads 0 s from the end until the
    // payment is reported. Rounding up makes 22.5 seconds left read 23.
    std::string pill = v.rewarded ? (v.paid ? "Reward granted" : "Reward in " + std::to_string(left) + " s")
                                  : (ended ? "Ad" : "Ad \u00B7 " + std::to_string(left) + " s");
    RectStyle pillStyle;
    pillStyle.fill = glm::vec4(0, 0, 0, 0.6f);
    pillStyle.cornerRadius = 4 * u;
    pillStyle.borderWidth = 2;
    pillStyle.borderColour = v.paid ? c.accent : glm::vec4(1, 1, 1, 0.5f);
    // The text below is centred at 21u, 7u, the middle of this pill, and has to move with it.
    r.drawRect({3 * u, 3 * u, 36 * u, 8 * u}, pillStyle);
    text(r, pill, {21 * u, 7 * u}, 3.4f * u, v.paid ? c.accent : kWhite, true, 0, TextAlign::Centre,
         TextAnchor::Middle);
    testBadge(r, {W / 2 - 2.3f * 3 * u, 4 * u}, 3 * u);
    // An unrewarded video shows its close countdown from the start; a rewarded one shows no button
    // until it can be used.
    if (v.closeVisible || !v.rewarded) closeButton(r, b.close, v, true);
    // The bottom band: the game, its button, and the video's progress.
    const float iconS = 10 * u;
    picture(r, *c.icon, {4 * u, 85.5f * u, iconS, iconS}, 2 * u, {0, 0, 1, 1}, c.accent);
    text(r, c.headline, {16.5f * u, 86 * u}, 4.4f * u, kWhite, true);
    text(r, c.advertiser, {16.5f * u, 92 * u}, 2.6f * u, glm::vec4(1, 1, 1, 0.75f), false);
    button(r, b.callToAction, c.callToAction, c.accent, kInk, 3.8f * u);
    r.drawRect({0, H - 1.2f * u, W, 1.2f * u}, solid(glm::vec4(1, 1, 1, 0.25f)));
    r.drawRect({0, H - 1.2f * u, W * t, 1.2f * u}, solid(c.accent));
    // Drawn last, so it lies over the picture. It spans 26u to 66u in height, which leaves the
    // close button above and the call to action below uncovered.
    if (v.rewarded && v.paid) {
        // The end card: the reward is in.
        const ScreenRect card{W / 2 - 30 * u, 26 * u, 60 * u, 40 * u};
        RectStyle cs;
        cs.fill = glm::vec4(1, 1, 1, 0.96f);
        cs.cornerRadius = 3 * u;
        cs.shadow = {{0, u}, 4 * u, {0, 0, 0, 0.5f}};
        r.drawRect(card, cs);
        picture(r, *c.icon, {W / 2 - 7 * u, 29 * u, 14 * u, 14 * u}, 3 * u, {0, 0, 1, 1}, c.accent);
        text(r, "Reward granted", {W / 2, 47 * u}, 5 * u, kInk, true, 0, TextAlign::Centre);
        text(r, "Thanks for watching. Close the ad to collect it.", {W / 2, 56 * u}, 2.8f * u, kGrey, false,
             56 * u, TextAlign::Centre);
    }
}

void CreativePainter::splash(Renderer2D& r, glm::ivec2 screen, const FullScreenView& v) {
    const HouseCreative& c = *v.creative;
    const float W = float(screen.x), H = float(screen.y), u = H / 100.0f;
    RectStyle back;
    back.fill = glm::vec4(0.96f, 0.97f, 0.98f, 1.0f);
    back.fillBottom = glm::vec4(0.86f, 0.88f, 0.92f, 1.0f);
    r.drawRect({0, 0, W, H}, back);
    const FullScreenButtons b = fullScreenButtons(screen, FullScreenStyle::Splash);
    testBadge(r, {4 * u, 4 * u}, 3 * u);
    // The backdrop is light here, so the button takes its light fill and dark ink, unlike in still
    // and video.
    closeButton(r, b.close, v, false);
    const float artH = 50 * u, artW = std::min(artH * 16 / 9, W - 8 * u);
    const ScreenRect art{(W - artW) / 2, 15 * u, artW, artH};
    picture(r, *c.art, art, 3 * u, coverUv(c.art->width, c.art->height, art.width, art.height), c.colour);
    picture(r, *c.icon, {art.x, 67 * u, 11 * u, 11 * u}, 2.5f * u, {0, 0, 1, 1}, c.accent);
    text(r, c.headline, {art.x + 14 * u, 67.5f * u}, 4.6f * u, kInk, true);
    // The text starts 14u in, past the 11u icon and a 3u gap; taking that off the width makes it
    // wrap at the art's right edge.
    text(r, c.body, {art.x + 14 * u, 73.5f * u}, 2.7f * u, kGrey, false, art.width - 14 * u);
    button(r, b.callToAction, c.callToAction, c.colour, kWhite, 4 * u);
}

}  // namespace platform
