#include "platform/render/glyph_atlas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/font_face.h"

namespace platform {
namespace {

constexpr int kPageSide = 1024;
// Texel value on the outline; the field rises inside and falls outside.
constexpr unsigned char kEdgeValue = 128;

}  // namespace

GlyphAtlas::GlyphAtlas(int pixelSize)
    : pixelSize_(std::clamp(pixelSize, 4, 256)),
      // Enough reach for outlines up to about a sixth of the size, and never under 4 px.
      reach_(std::max(4.0f, std::ceil(static_cast<float>(pixelSize_) / 6.0f))) {}

const AtlasGlyph& GlyphAtlas::glyph(const Font& font, int glyph) {
    if (auto found = glyphs_.find(glyph); found != glyphs_.end()) return found->second;
    AtlasGlyph entry;
    const stbtt_fontinfo& info = font.face().info;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    const int padding = static_cast<int>(reach_);
    unsigned char* field =
        stbtt_GetGlyphSDF(&info, font.scale(static_cast<float>(pixelSize_)), glyph, padding, kEdgeValue,
                          static_cast<float>(kEdgeValue) / reach_, &w, &h, &xoff, &yoff);
    if (field != nullptr && w > 0 && h > 0 && w + 2 <= kPageSide && h + 2 <= kPageSide) {
        int page = 0;
        const glm::ivec2 at = place(w, h, page);
        glBindTexture(GL_TEXTURE_2D, pages_[static_cast<std::size_t>(page)].texture.get());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, w, h, GL_RED, GL_UNSIGNED_BYTE, field);
        entry.visible = true;
        entry.page = page;
        entry.uvMin = glm::vec2(at) / static_cast<float>(kPageSide);
        entry.uvMax = glm::vec2(at + glm::ivec2(w, h)) / static_cast<float>(kPageSide);
        entry.offset = glm::vec2(static_cast<float>(xoff), static_cast<float>(yoff));
        entry.size = glm::vec2(static_cast<float>(w), static_cast<float>(h));
    }
    if (field != nullptr) stbtt_FreeSDF(field, nullptr);
    return glyphs_.emplace(glyph, entry).first->second;
}

glm::ivec2 GlyphAtlas::place(int w, int h, int& page) {
    // Shelf packing with a one-texel gutter so linear filtering never reads a neighbour.
    if (!pages_.empty()) {
        Page& last = pages_.back();
        if (last.shelfX + w + 1 > kPageSide) {
            last.shelfY += last.shelfHeight + 1;
            last.shelfX = 0;
            last.shelfHeight = 0;
        }
    }
    if (pages_.empty() || pages_.back().shelfY + h + 1 > kPageSide) {
        Page fresh;
        fresh.texture = gl::makeTexture();
        glBindTexture(GL_TEXTURE_2D, fresh.texture.get());
        const std::vector<unsigned char> blank(static_cast<std::size_t>(kPageSide) * kPageSide, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPageSide, kPageSide, 0, GL_RED, GL_UNSIGNED_BYTE,
                     blank.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        pages_.push_back(std::move(fresh));
    }
    page = static_cast<int>(pages_.size()) - 1;
    Page& target = pages_.back();
    const glm::ivec2 at(target.shelfX + 1, target.shelfY + 1);
    target.shelfX += w + 1;
    target.shelfHeight = std::max(target.shelfHeight, h + 1);
    return at;
}

}  // namespace platform
