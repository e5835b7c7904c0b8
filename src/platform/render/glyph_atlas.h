#pragma once
// Private to render/: signed-distance glyph bitmaps of one font at one pixel size, packed into
// 1024x1024 single-channel pages. A glyph gets its place the first time it is drawn; its field,
// the slow part, is made before the frame's draw calls, together with every other glyph new
// that frame, spread over worker threads. A distance field (rather than plain coverage) gives
// the outline and the soft shadow from the same texels.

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

    /// The glyph, placed now if this is its first use; its texels are there only after the
    /// next finishFields, and `font` must live until then.
    const AtlasGlyph& glyph(const Font& font, int glyph);
    /// Makes and uploads the fields of every glyph the atlases in `atlases` placed since their
    /// last call, on up to eight threads; the texels are the same whichever thread makes them.
    static void finishFields(const std::vector<GlyphAtlas*>& atlases);
    /// True while placed glyphs wait for finishFields.
    bool hasUnfinished() const { return !unfinished_.empty(); }
    /// The GL texture of page `page`.
    GLuint pageTexture(int page) const { return pages_[static_cast<std::size_t>(page)].texture.get(); }
    /// Pixels of distance from the outline to the texel value 0 or 255 (the field's reach).
    float reach() const { return reach_; }

  private:
    struct Page {
        gl::TextureName texture;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };

    // A placed glyph whose field is still to be made (on any thread) and uploaded (on this one).
    struct Unfinished {
        const Font* font;
        int glyph, page;
        glm::ivec2 at, size;
        unsigned char* field = nullptr;  // from stb_truetype, freed after the upload
    };

    // Finds room for a w x h bitmap, opening a page when the last one is full.
    glm::ivec2 place(int w, int h, int& page);
    // Makes the field of `u` (any thread: it reads only the font and this atlas's settings).
    void makeField(Unfinished& u) const;
    // Uploads the made fields and forgets them.
    void uploadFields();

    int pixelSize_;
    float reach_;
    std::vector<Page> pages_;
    std::unordered_map<int, AtlasGlyph> glyphs_;
    std::vector<Unfinished> unfinished_;
};

}  // namespace platform
