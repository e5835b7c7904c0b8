// Renderer2D's text: layout, glyph atlases, and the glyph quads (shadow first, then fill).

#include <algorithm>
#include <cmath>

#include "platform/render/renderer_2d.h"
#include "platform/render/renderer_2d_resources.h"

namespace platform {

GlyphAtlas& Renderer2D::atlasFor(const Font& font, int pixelSize) {
    std::unique_ptr<GlyphAtlas>& atlas = gpu_->atlases[{font.id(), pixelSize}];
    if (!atlas) atlas = std::make_unique<GlyphAtlas>(pixelSize);
    return *atlas;
}

ScreenRect Renderer2D::drawText(std::string_view utf8, glm::vec2 anchor, const TextStyle& style) {
    if (style.font == nullptr || style.format.size <= 0.0f) return {anchor.x, anchor.y, 0.0f, 0.0f};
    const Font& font = *style.font;
    const TextLayout layout = layoutText(font, utf8, style.format);
    const float across = style.format.align == TextAlign::Left     ? 0.0f
                         : style.format.align == TextAlign::Centre ? 0.5f
                                                                   : 1.0f;
    const float down = style.anchor == TextAnchor::Top      ? 0.0f
                       : style.anchor == TextAnchor::Middle ? 0.5f
                                                            : 1.0f;
    // Whole pixels keep the strokes of small text sharp.
    const glm::vec2 topLeft = glm::round(anchor - layout.size * glm::vec2(across, down));

    // Glyphs are rasterised at the nearest whole size and scaled the rest of the way.
    const int baked = std::clamp(static_cast<int>(std::lround(style.format.size)), 4, 256);
    const float scale = style.format.size / static_cast<float>(baked);
    GlyphAtlas& atlas = atlasFor(font, baked);
    const float reach = atlas.reach() * scale;
    const float outline = std::clamp(style.outlineWidth, 0.0f, std::max(reach - 1.0f, 0.0f));
    // The shadow is drawn from the same quad, so it must stay inside the field's reach.
    const bool shadowed = style.shadow.colour.a > 0.0f;
    const float blur = std::clamp(style.shadow.blur, 0.5f, std::max(reach - outline - 0.5f, 0.5f));
    const float shift = std::max(reach - outline - blur, 0.0f);
    const glm::vec2 offset = glm::clamp(style.shadow.offset, glm::vec2(-shift), glm::vec2(shift));

    QuadParams quad;
    quad.fill = quad.fillBottom = style.colour;
    quad.edge = outline > 0.0f ? style.outlineColour : style.colour;
    quad.program = UiProgram::Glyph;
    quad.kind = {0.0f, 0.0f, outline, 0.0f};
    if (shadowed) {
        quad.shadow = {offset.x, offset.y, blur, 0.0f};
        quad.shadowColour = style.shadow.colour;
    }
    for (const PlacedGlyph& placed : layout.glyphs) {
        const AtlasGlyph& g = atlas.glyph(font, placed.glyph);
        if (!g.visible) continue;
        const glm::vec2 pen(topLeft.x + placed.origin.x, std::round(topLeft.y + placed.origin.y));
        quad.rect = {pen.x + g.offset.x * scale, pen.y + g.offset.y * scale, g.size.x * scale,
                     g.size.y * scale};
        quad.uv = {g.uvMin.x, g.uvMin.y, g.uvMax.x, g.uvMax.y};
        // Texture units per screen pixel, and texel value to pixels of distance.
        quad.shape = {quad.rect.width * 0.5f, quad.rect.height * 0.5f,
                      (g.uvMax.x - g.uvMin.x) / quad.rect.width, 255.0f / 128.0f * reach};
        quad.texture = atlas.pageTexture(g.page);
        addQuad(quad);
    }
    return {topLeft.x, topLeft.y, layout.size.x, layout.size.y};
}

}  // namespace platform
