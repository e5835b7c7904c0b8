#pragma once
// Private to render/: the GPU side and vertex format of a Renderer2D, shared by its source files.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/gl_program.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/renderer_2d.h"

namespace platform {

/// One corner of a UI quad (attribute locations in ui_shaders.cpp, in this order).
struct Renderer2D::Vertex {
    glm::vec2 position;  // drawable pixels
    glm::vec2 uv;
    glm::vec2 local;  // pixels from the shape's centre, unrotated
    glm::vec4 fill;
    glm::vec4 fillBottom;
    glm::vec4 edge;
    glm::vec4 shape;
    glm::vec4 kind;
    glm::vec4 shadow;
    glm::vec4 shadowColour;
};

/// Everything addQuad needs to emit one quad; fields mean what the shader attributes mean.
struct Renderer2D::QuadParams {
    UiProgram program = UiProgram::Shape;
    ScreenRect rect;        // the shape itself, before padding
    float pad = 0.0f;       // extra pixels drawn around it (anti-aliasing, shadow)
    /// Only this part of the padded quad: left, top, right, bottom, pixels from the rect's
    /// centre before rotation; unset = all of it.
    std::optional<glm::vec4> span;
    float rotation = 0.0f;  // radians, clockwise on screen, about the rect's centre
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    glm::vec4 fill{1.0f};
    glm::vec4 fillBottom{1.0f};
    glm::vec4 edge{1.0f};
    glm::vec4 shape{0.0f};
    glm::vec4 kind{0.0f};
    glm::vec4 shadow{0.0f};
    glm::vec4 shadowColour{0.0f};
    unsigned int texture = 0;  // GL name the quad samples; 0 = none
};

struct Renderer2D::Resources {
    /// One program per UiProgram, with its uniform locations; null until compiled.
    struct Program {
        std::unique_ptr<gl::Program> program;
        GLint viewport = -1;
        GLint texture = -1;
        /// Why it would not compile; then it is not tried again and its quads are not drawn.
        std::string error;
    };
    std::array<Program, Renderer2D::kProgramCount> programs;
    gl::VertexArray vertexArray;
    gl::Buffer vertices;
    gl::Buffer indices;
    std::uint32_t indexedQuads = 0;          // quads the index buffer covers
    std::vector<Renderer2D::Vertex> upload;  // scratch for end(), kept to avoid reallocating
    /// Glyph atlases by (font id, pixel size).
    std::map<std::pair<std::uint64_t, int>, std::unique_ptr<GlyphAtlas>> atlases;
};

}  // namespace platform
