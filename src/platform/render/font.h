#pragma once
// A TrueType font on the CPU: metrics, glyph lookup, advances and kerning, enough to lay text out
// without a GPU (headless layout, tests). Renderer2D rasterises glyphs from it on demand.
// Sizes are em sizes in pixels (a 24 px font has an em square 24 px tall).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/render_result.h"

namespace platform {

/// Vertical metrics of a font at one size, pixels.
struct LineMetrics {
    /// Height of the tallest glyphs above the baseline (> 0).
    float ascent = 0.0f;
    /// Depth of the lowest glyphs below the baseline (> 0).
    float descent = 0.0f;
    /// Baseline-to-baseline distance the font recommends.
    float lineHeight = 0.0f;
};

class Font {
  public:
    /// Reads a .ttf file (e.g. assets/fonts/DejaVuSans.ttf); fails on a missing or unreadable file
    /// or one that is not a TrueType font.
    static Created<Font> load(const std::filesystem::path& file);
    /// A font from the bytes of a .ttf file; `name` is used in messages.
    static Created<Font> fromBytes(std::vector<unsigned char> bytes, std::string name);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Vertical metrics at `size` pixels per em.
    LineMetrics lineMetrics(float size) const;
    /// The glyph drawn for `codepoint`: its own, else the font's replacement glyph (U+FFFD),
    /// else 0, the font's "missing" box.
    int glyphFor(char32_t codepoint) const;
    /// Horizontal advance of `glyph` at `size` pixels per em.
    float advance(int glyph, float size) const;
    /// Kerning adjustment between `left` and `right` at `size` (usually <= 0).
    float kerning(int left, int right, float size) const;
    /// Font units to pixels at `size` pixels per em.
    float scale(float size) const;

    /// Where the font came from (file path or the given name).
    const std::string& name() const { return name_; }
    /// A number no other Font object in this process has; caches key on it.
    std::uint64_t id() const { return id_; }

    /// The rasteriser's parsed font, for render/'s glyph atlas.
    struct Face;
    /// The parsed font.
    const Face& face() const { return *face_; }

  private:
    Font() = default;

    std::unique_ptr<Face> face_;
    std::string name_;
    std::uint64_t id_ = 0;
};

}  // namespace platform
