#pragma once
// Private to render/: GLSL bodies (no #version line, see gl_program.h) of Renderer2D.

namespace platform::shaders {

/// The UI programs: rounded boxes by signed distance (no switch), plain boxes (FLAT, and SOLID
/// on whole pixels), pictures (IMAGE) and distance-field glyphs (GLYPH), each with its shadow
/// computed in the same pass. Five lean programs rather than one with branches: a software rasteriser runs both sides of
/// a branch, and pays for every instruction on every pixel a quad covers.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace platform::shaders
