#pragma once
// The banner strip kept as one picture. A strip is a card, its pictures, texts and a button: a
// dozen quads and several draw calls a frame, though nothing in it moves. Right after the strip
// was drawn, with nothing over it, its pixels are read back from the drawable once; while the
// creative and the strip's place stay the same, later frames draw that picture as one quad.

#include <memory>

#include <glm/vec2.hpp>

#include "platform/render/renderer_2d.h"  // and the Texture it draws

namespace platform {

struct HouseCreative;

/// What a snapshot shows: the creative, the strip's rectangle (whole pixels) and the pixel scale.
struct BannerLook {
    const HouseCreative* creative = nullptr;
    ScreenRect rect;
    float dp = 1.0f;
    bool operator==(const BannerLook& o) const {
        return creative == o.creative && rect.x == o.rect.x && rect.y == o.rect.y && rect.width == o.rect.width &&
               rect.height == o.rect.height && dp == o.dp;
    }
};

class BannerSnapshot {
  public:
    /// Whether the snapshot held shows `look`.
    bool holds(const BannerLook& look) const { return texture_ && look_ == look; }
    /// Whether `look` was taken already, held or failed (a failed one is not taken again).
    bool tried(const BannerLook& look) const { return look_ == look; }
    /// Draws the snapshot held at its rectangle (nothing when none is held).
    void draw(Renderer2D& renderer) const;
    /// Reads the pixels of `look.rect` from the drawable (`drawable` pixels big) that was just
    /// drawn on, into the snapshot; a rectangle off the drawable or a failed read keeps none.
    void take(const BannerLook& look, glm::ivec2 drawable);
    /// Forgets the snapshot (its texture goes with it).
    void clear() {
        texture_.reset();
        look_ = {};
    }

  private:
    BannerLook look_;
    std::unique_ptr<Texture> texture_;
};

/// `rect` moved and sized to whole pixels, so a snapshot of it is pixel for pixel the same.
ScreenRect wholePixels(const ScreenRect& rect);

}  // namespace platform
