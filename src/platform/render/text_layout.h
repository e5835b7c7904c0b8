#pragma once
// Lays UTF-8 text out in pixels: lines split at '\n' and, with a wrap width, at spaces (or inside
// a word too long for a line). Positions are relative to the text block's top-left corner, y
// down, so a UI can measure first and place the block where its anchor says.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/font.h"

namespace platform {

/// Horizontal alignment of each line within the block (and of the block about its anchor).
enum class TextAlign { Left, Centre, Right };

/// Size and shape of a piece of text.
struct TextFormat {
    /// Em size in pixels (> 0).
    float size = 24.0f;
    /// Line alignment.
    TextAlign align = TextAlign::Left;
    /// Lines longer than this many pixels wrap at a space; 0 = never wrap.
    float wrapWidth = 0.0f;
    /// Multiplier of the font's line height (1 = as designed).
    float lineSpacing = 1.0f;
};

/// One glyph to draw.
struct PlacedGlyph {
    /// Glyph index in the font.
    int glyph = 0;
    /// Its pen position on the baseline, pixels from the block's top-left.
    glm::vec2 origin{0.0f};
};

/// Text ready to draw.
struct TextLayout {
    /// Every glyph, in reading order (spaces included; they draw nothing).
    std::vector<PlacedGlyph> glyphs;
    /// Width of the widest line (trailing spaces not counted) and height from the first line's
    /// ascent to the last line's descent, pixels. Zero for empty text.
    glm::vec2 size{0.0f};
    /// Number of lines (0 for empty text).
    int lines = 0;
};

/// Lays `utf8` out in `font` as `format` says; malformed UTF-8 shows as the replacement glyph.
TextLayout layoutText(const Font& font, std::string_view utf8, const TextFormat& format);

/// layoutText(...).size: the block a text needs.
glm::vec2 measureText(const Font& font, std::string_view utf8, const TextFormat& format);

/// `utf8` as it fits on one line `maxWidth` pixels wide in `format` (its wrap width ignored):
/// the whole text when it fits, else its longest start that still fits with "…" after it
/// (trailing spaces dropped, never cut inside a character), else "" when not even "…" fits.
std::string fitOnOneLine(const Font& font, std::string_view utf8, const TextFormat& format, float maxWidth);

}  // namespace platform
