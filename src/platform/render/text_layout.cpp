#include "platform/render/text_layout.h"

#include <algorithm>

#include "platform/render/utf8.h"

namespace platform {
namespace {

struct LaidGlyph {
    PlacedGlyph placed;  // origin.x from the line's start; origin.y unused here
    float advance = 0.0f;
    bool ink = false;  // false for spaces
};

struct Line {
    std::vector<LaidGlyph> glyphs;
    float width = 0.0f;  // up to the end of the last glyph with ink
};

float inkWidth(const std::vector<LaidGlyph>& glyphs) {
    float width = 0.0f;
    for (const LaidGlyph& g : glyphs) {
        if (g.ink) width = std::max(width, g.placed.origin.x + g.advance);
    }
    return width;
}

// Builds lines glyph by glyph; when a word overflows the wrap width it moves to a new line.
class LineBreaker {
  public:
    LineBreaker(const Font& font, const TextFormat& format) : font_(font), format_(format) {}

    void add(char32_t codepoint) {
        if (codepoint == U'\n') return newLine({});
        if (codepoint == U'\r') return;
        const bool space = codepoint == U' ' || codepoint == U'\t';
        const int glyph = font_.glyphFor(space ? U' ' : codepoint);
        const float advance = font_.advance(glyph, format_.size);
        float x = penFor(glyph);
        if (format_.wrapWidth > 0.0f && !space && x + advance > format_.wrapWidth &&
            lines_.back().width > 0.0f) {
            // Carry the word begun after the last space; with no space on the line the word
            // itself is too long, and it breaks here.
            Line& line = lines_.back();
            const std::size_t keep = wordStart_ > 0 ? wordStart_ : line.glyphs.size();
            std::vector<LaidGlyph> carried(line.glyphs.begin() + static_cast<std::ptrdiff_t>(keep),
                                           line.glyphs.end());
            line.glyphs.resize(keep);
            line.width = inkWidth(line.glyphs);
            newLine(std::move(carried));
            x = penFor(glyph);
        }
        lines_.back().glyphs.push_back({{glyph, {x, 0.0f}}, advance, !space});
        pen_ = x + advance;
        previous_ = glyph;
        if (space) {
            wordStart_ = lines_.back().glyphs.size();
        } else {
            lines_.back().width = pen_;
        }
    }

    std::vector<Line> finish() { return std::move(lines_); }

  private:
    float penFor(int glyph) const {
        return pen_ + (previous_ >= 0 ? font_.kerning(previous_, glyph, format_.size) : 0.0f);
    }

    // Starts a line holding `carried` (the start of a word moved down from the line above).
    void newLine(std::vector<LaidGlyph> carried) {
        const float shift = carried.empty() ? 0.0f : carried.front().placed.origin.x;
        for (LaidGlyph& g : carried) g.placed.origin.x -= shift;
        lines_.push_back({std::move(carried), 0.0f});
        const std::vector<LaidGlyph>& glyphs = lines_.back().glyphs;
        lines_.back().width = inkWidth(glyphs);
        pen_ = glyphs.empty() ? 0.0f : glyphs.back().placed.origin.x + glyphs.back().advance;
        previous_ = glyphs.empty() ? -1 : glyphs.back().placed.glyph;
        wordStart_ = 0;
    }

    const Font& font_;
    const TextFormat& format_;
    std::vector<Line> lines_{1};
    float pen_ = 0.0f;
    int previous_ = -1;
    std::size_t wordStart_ = 0;  // index of the first glyph after the line's last space
};

}  // namespace

TextLayout layoutText(const Font& font, std::string_view utf8, const TextFormat& format) {
    TextLayout layout;
    if (utf8.empty() || format.size <= 0.0f) return layout;
    LineBreaker breaker(font, format);
    for (char32_t c : decodeUtf8(utf8)) breaker.add(c);
    const std::vector<Line> lines = breaker.finish();

    const LineMetrics metrics = font.lineMetrics(format.size);
    const float step = metrics.lineHeight * std::max(format.lineSpacing, 0.0f);
    for (const Line& line : lines) layout.size.x = std::max(layout.size.x, line.width);
    const float alignFactor = format.align == TextAlign::Left     ? 0.0f
                              : format.align == TextAlign::Centre ? 0.5f
                                                                  : 1.0f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float left = (layout.size.x - lines[i].width) * alignFactor;
        const float baseline = metrics.ascent + step * static_cast<float>(i);
        for (const LaidGlyph& g : lines[i].glyphs) {
            layout.glyphs.push_back({g.placed.glyph, {left + g.placed.origin.x, baseline}});
        }
    }
    layout.lines = static_cast<int>(lines.size());
    layout.size.y = metrics.ascent + metrics.descent + step * static_cast<float>(lines.size() - 1);
    return layout;
}

glm::vec2 measureText(const Font& font, std::string_view utf8, const TextFormat& format) {
    return layoutText(font, utf8, format).size;
}

std::string fitOnOneLine(const Font& font, std::string_view utf8, const TextFormat& format, float maxWidth) {
    TextFormat line = format;
    line.wrapWidth = 0.0f;
    if (measureText(font, utf8, line).x <= maxWidth) return std::string(utf8);
    static constexpr std::string_view kEllipsis = "\u2026";
    // Byte offsets where a character starts: a cut anywhere else would split one.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < utf8.size(); ++i)
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) starts.push_back(i);
    const auto cut = [&](std::size_t characters) {
        std::string_view kept = utf8.substr(0, characters < starts.size() ? starts[characters] : utf8.size());
        while (!kept.empty() && (kept.back() == ' ' || kept.back() == '\t')) kept.remove_suffix(1);
        return std::string(kept) + std::string(kEllipsis);
    };
    // The longest start that fits, by halving: widths grow with the characters kept.
    std::size_t fits = 0, over = starts.size();
    if (measureText(font, cut(0), line).x > maxWidth) return {};
    while (over - fits > 1) {
        const std::size_t mid = (fits + over) / 2;
        (measureText(font, cut(mid), line).x <= maxWidth ? fits : over) = mid;
    }
    return cut(fits);
}

}  // namespace platform
