#pragma once
// Private to render/: anti-aliasing for drawables without multisampling (a software rasteriser,
// where multisampling costs as much as the rest of the frame). The scene is drawn into an
// offscreen image; one full-screen pass then blends each pixel that sits on a contrasting edge
// with its neighbours along the edge, which turns stair-steps into ramps.

#include <memory>

#include <glm/vec2.hpp>

#include "platform/render/gl_objects.h"
#include "platform/render/gl_program.h"
#include "platform/render/render_result.h"

namespace platform {

class EdgeSmoothing {
  public:
    /// Compiles the pass; fails with the driver's message.
    static Created<EdgeSmoothing> create();

    /// Binds an offscreen colour and depth target of `size` pixels (> 0) for the scene,
    /// reallocating only when the size changes; fails (nothing bound) when the driver refuses.
    RenderStatus bindTarget(glm::ivec2 size);
    /// Draws the target, smoothed, over the default framebuffer's colour and clears its depth
    /// and stencil. Leaves depth testing off and the default framebuffer bound.
    void resolve(GLuint emptyVertexArray) const;

  private:
    EdgeSmoothing() = default;

    std::unique_ptr<gl::Program> program_;
    GLint frame_ = -1;
    gl::TextureName colour_, depth_;
    gl::Framebuffer framebuffer_;
    glm::ivec2 size_{0, 0};
};

}  // namespace platform
