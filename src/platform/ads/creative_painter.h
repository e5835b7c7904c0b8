#pragma once
// Draws the sandbox's creatives with the 2D renderer: the banner strip, the medium rectangle,
// and the full-screen ads (a still interstitial, a video with its countdown, the app-open
// splash), each marked "Test Ad" as a network's test creatives are. Layout is in pixels from
// the rectangle or screen given; the same layout answers which button a touch hit.

#include <map>
#include <memory>

#include <glm/vec2.hpp>

#include "platform/ads/house_creatives.h"
#include "platform/render/font.h"
#include "platform/render/renderer_2d.h"

namespace platform {

/// How a full-screen creative looks.
enum class FullScreenStyle {
    Still,   ///< an interstitial: key art, texts, a close button after a while
    Video,   ///< a video (rewarded, or the video network's interstitial) with its countdown
    Splash,  ///< the app-open ad: a card and "Continue to app"
};

/// What a full-screen creative shows this frame.
struct FullScreenView {
    FullScreenStyle style = FullScreenStyle::Still;
    const HouseCreative* creative = nullptr;
    /// Seconds since it took the screen.
    double elapsed = 0.0;
    /// Video length, seconds (Video only).
    double videoSeconds = 0.0;
    /// Whether the close (or skip) button shows; else `closeIn` counts down to it.
    bool closeVisible = false;
    /// Seconds until the close button appears (shown rounded up while it is hidden).
    double closeIn = 0.0;
    /// A video that pays; `paid` once it did.
    bool rewarded = false, paid = false;
};

/// Where the buttons of a full-screen creative are, in screen pixels.
struct FullScreenButtons {
    ScreenRect close, callToAction;
};

class CreativePainter {
  public:
    /// `regular` and `bold` must outlive the painter.
    CreativePainter(const Font& regular, const Font& bold) : regular_(regular), bold_(bold) {}

    /// The banner strip in `rect`; `dp` pixels per density-independent point.
    void banner(Renderer2D& r, const ScreenRect& rect, float dp, const HouseCreative& c);
    /// The banner's call-to-action button (the whole strip takes taps; this is what is drawn).
    static ScreenRect bannerButton(const ScreenRect& rect, float dp);
    /// The 300 x 250 medium rectangle in `rect`.
    void mediumRectangle(Renderer2D& r, const ScreenRect& rect, float dp, const HouseCreative& c);
    /// A full-screen creative over a `screen`-sized drawable.
    void fullScreen(Renderer2D& r, glm::ivec2 screen, const FullScreenView& view);
    static FullScreenButtons fullScreenButtons(glm::ivec2 screen, FullScreenStyle style);

  private:
    /// The picture's texture, uploaded on first use (in the GL context of the drawing).
    const Texture* texture(const Image& image);
    void testBadge(Renderer2D& r, glm::vec2 at, float size);
    void button(Renderer2D& r, const ScreenRect& rect, const std::string& text, glm::vec4 fill, glm::vec4 ink,
                float size);
    void picture(Renderer2D& r, const Image& image, const ScreenRect& rect, float radius, glm::vec4 uv,
                 glm::vec4 fallback);
    void text(Renderer2D& r, const std::string& s, glm::vec2 at, float size, glm::vec4 colour, bool bold,
              float wrap = 0.0f, TextAlign align = TextAlign::Left, TextAnchor anchor = TextAnchor::Top);
    void still(Renderer2D& r, glm::ivec2 screen, const FullScreenView& v);
    void video(Renderer2D& r, glm::ivec2 screen, const FullScreenView& v);
    void splash(Renderer2D& r, glm::ivec2 screen, const FullScreenView& v);
    void closeButton(Renderer2D& r, const ScreenRect& rect, const FullScreenView& v, bool onDark);

    const Font& regular_;
    const Font& bold_;
    std::map<const Image*, std::unique_ptr<Texture>> textures_;
};

}  // namespace platform
