#pragma once
// The UI renderer: rounded rectangles, pictures and text in drawable pixels (origin top-left,
// y down), drawn over the 3D frame in call order. A frame is:
//   begin(drawable size) -> drawRect / drawImage / drawText / pushClip / popClip ... -> end()
// Everything between begin and end goes to the GPU in one upload, in as few draw calls as
// program, texture and clip changes allow: a quad joins an earlier call of its kind when it
// overlaps nothing drawn since, which looks the same as call order and keeps buttons and their
// labels to two calls. Colours are sRGB 0..1 with straight alpha.
// Needs the GraphicsContext it was created in to be current; destroy it before the context.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/font.h"
#include "platform/render/render_result.h"
#include "platform/render/text_layout.h"
#include "platform/render/texture.h"

namespace platform {

class GlyphAtlas;

/// An axis-aligned rectangle in drawable pixels, origin top-left.
struct ScreenRect {
    /// Left edge.
    float x = 0.0f;
    /// Top edge.
    float y = 0.0f;
    /// Width (>= 0; a negative width draws nothing).
    float width = 0.0f;
    /// Height (>= 0; a negative height draws nothing).
    float height = 0.0f;
};

/// A soft shadow drawn under a shape or text.
struct DropShadow {
    /// Displacement of the shadow, pixels (y down).
    glm::vec2 offset{0.0f, 4.0f};
    /// Blur radius, pixels (0 = hard edge).
    float blur = 8.0f;
    /// Shadow colour; alpha 0 (the default) means no shadow.
    glm::vec4 colour{0.0f};
};

/// How drawRect fills a rectangle.
struct RectStyle {
    /// Fill colour (the top colour when `fillBottom` is set).
    glm::vec4 fill{1.0f};
    /// Bottom colour of a vertical gradient; unset = solid `fill`.
    std::optional<glm::vec4> fillBottom;
    /// Corner radius, pixels (clamped to half the shorter side).
    float cornerRadius = 0.0f;
    /// Border width inside the edge, pixels (0 = none).
    float borderWidth = 0.0f;
    /// Border colour.
    glm::vec4 borderColour{0.0f, 0.0f, 0.0f, 1.0f};
    /// Shadow under the rectangle.
    DropShadow shadow;
    /// Turn about the rectangle's centre, radians, clockwise on screen.
    float rotation = 0.0f;
};

/// How drawImage shows a texture.
struct ImageStyle {
    /// Multiplies the texels (white = as is).
    glm::vec4 tint{1.0f};
    /// Part of the texture shown: u0, v0 (top-left), u1, v1 (bottom-right), 0..1.
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    /// Rounded-corner mask radius, pixels (0 = square).
    float cornerRadius = 0.0f;
    /// Turn about the rectangle's centre, radians, clockwise on screen (a steering wheel).
    float rotation = 0.0f;
};

/// Where drawText's anchor sits on the text block vertically.
enum class TextAnchor { Top, Middle, Bottom };

/// How drawText shows a text.
struct TextStyle {
    /// The font; null draws nothing. Must outlive the Renderer2D's use of it this frame.
    const Font* font = nullptr;
    /// Size, alignment, wrapping. The alignment also places the block about the anchor: the
    /// anchor is the left edge, centre or right edge of the block.
    TextFormat format;
    /// Vertical placement of the block about the anchor.
    TextAnchor anchor = TextAnchor::Top;
    /// Fill colour.
    glm::vec4 colour{1.0f};
    /// Outline width around the glyphs, pixels (0 = none; up to a sixth of the size).
    float outlineWidth = 0.0f;
    /// Outline colour.
    glm::vec4 outlineColour{0.0f, 0.0f, 0.0f, 1.0f};
    /// Shadow under the text (outline included); alpha 0 = none. Outline, offset and blur
    /// together reach at most about a sixth of the size (the glyphs' distance field); beyond
    /// that the offset is shortened.
    DropShadow shadow{{0.0f, 2.0f}, 1.5f, glm::vec4(0.0f)};
};

/// Counts from the last end(), for profiling and tests.
struct FrameStats2D {
    /// Quads emitted (a large rounded box is nine: its plain middle and the ring round it;
    /// each visible glyph one).
    int quads = 0;
    /// GL draw calls.
    int batches = 0;
    /// Empty, or why some quads were not drawn: their program would not compile.
    std::string programError;
};

class Renderer2D {
  public:
    /// Makes the buffers; each of the five programs (solid, plain and rounded boxes, text, pictures) is
    /// compiled the first time a frame draws with it, unless compileNextProgram did so before.
    static Created<Renderer2D> create();
    ~Renderer2D();
    Renderer2D(const Renderer2D&) = delete;
    Renderer2D& operator=(const Renderer2D&) = delete;

    /// How many programs compileNextProgram has to compile.
    static constexpr int kProgramCount = 5;
    /// Compiles the next program not compiled yet (boxes, text, then pictures), so a loading
    /// screen can spread them over its frames. Does nothing once all are compiled or have
    /// failed; a failure carries the driver's message, and that program's quads are not drawn.
    RenderStatus compileNextProgram();

    /// Starts a UI frame over a drawable of `drawableSize` pixels; clears the clip stack.
    void begin(glm::ivec2 drawableSize);
    /// A rectangle with rounded corners, border, gradient and shadow as `style` says. One with
    /// none of corners, border or shadow takes a much cheaper program and looks the same.
    void drawRect(const ScreenRect& rect, const RectStyle& style);
    /// `texture` stretched over `rect`. The texture must stay alive until end().
    void drawImage(const Texture& texture, const ScreenRect& rect, const ImageStyle& style = {});
    /// `utf8` placed at `anchor` (pixels) as `style` says; returns the block's top-left and size.
    ScreenRect drawText(std::string_view utf8, glm::vec2 anchor, const TextStyle& style);
    /// Restricts later drawing to `rect` within the current clip (clips nest).
    void pushClip(const ScreenRect& rect);
    /// Restores the clip from before the matching pushClip; ignored when the stack is empty.
    void popClip();
    /// Draws everything since begin() onto the drawable, over what is there; the glyphs drawn
    /// for the first time get their texels first (on several threads).
    void end();

    /// Counts from the last end().
    const FrameStats2D& stats() const { return stats_; }

  private:
    struct Resources;
    struct Vertex;
    // Which of the UI programs draws a quad (Flat: a Shape with square corners, no border and
    // no shadow; Solid: a Flat unturned on whole pixels).
    enum class UiProgram { Shape = 0, Image = 1, Glyph = 2, Flat = 3, Solid = 4 };
    struct Batch {
        UiProgram program;
        unsigned int texture;  // GL name; 0 = any (shapes only)
        glm::ivec4 scissor;    // GL window coordinates: x, y from the bottom, w, h
        glm::vec4 bounds;      // pixels covered by its quads: left, top, right, bottom
        std::vector<Vertex> vertices;
    };
    struct QuadParams;

    Renderer2D() = default;
    // Compiles the program of `kind` unless it is there; its failure, if it has failed.
    RenderStatus compileProgram(UiProgram kind);
    void addQuad(const QuadParams& quad);
    // A rounded, bordered or shadowed box: its middle, `inset` pixels in from the edge, through
    // the flat program when `plainInside` (nothing shows through it) and it is large enough.
    void addBoxQuads(const QuadParams& box, float inset, bool plainInside);
    GlyphAtlas& atlasFor(const Font& font, int pixelSize);

    std::unique_ptr<Resources> gpu_;
    std::vector<Batch> batches_;
    std::vector<ScreenRect> clips_;
    glm::ivec2 drawableSize_{0, 0};
    FrameStats2D stats_;
};

}  // namespace platform
