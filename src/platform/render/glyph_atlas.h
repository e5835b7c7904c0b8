#pragma once
// Private to render/: signed-distance glyph bitmaps of one font at one pixel size, rasterised the
// first time each glyph is drawn and packed into 1024x1024 single-channel pages. A distance field
// (rather than plain coverage) gives the outline and the soft shadow from the same texels.

#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/font.h"
#include "platform/render/gl_objects.h"

namespace platform {

/// Where one glyph's distance field sits, at the atlas's pixel size.
struct AtlasGlyph {
    /// False for glyphs with no outline (spaces): nothing to draw.
    bool visible = false;
    /// Page holding it.
    int page = 0;
    /// Texture coordinates of its corners (top-left, bottom-right).
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    /// Top-left of its bitmap from the pen position on the baseline, pixels (y down).
    glm::vec2 offset{0.0f};
    /// Size of its bitmap, pixels.
    glm::vec2 size{0.0f};
};

class GlyphAtlas {
  public:
    /// An empty atlas for one font at `pixelSize` pixels per em (clamped to 4..256).
    explicit GlyphAtlas(int pixelSize);

    /// The glyph, rasterised from `font` now if this is its first use.
    const AtlasGlyph& glyph(const Font& font, int glyph);
    /// The GL texture of page `page`.
    GLuint pageTexture(int page) const { return pages_[static_cast<std::size_t>(page)].texture.get(); }
    /// Pixels of distance from the outline to the texel value 0 or 255 (the field's reach).
    float reach() const { return reach_; }

  private:
    struct Page {
        gl::TextureName texture;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };

    // Finds room for a w x h bitmap, opening a page when the last one is full.
    glm::ivec2 place(int w, int h, int& page);

    int pixelSize_;
    float reach_;
    std::vector<Page> pages_;
    std::unordered_map<int, AtlasGlyph> glyphs_;
};

}  // namespace platform
