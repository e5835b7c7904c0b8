#pragma once
// Private to render/: the sun's depth map and the orthographic light projection fitted around
// the shadowed area. The fit is snapped to whole texels so shadows do not crawl as the focus moves.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/gl_objects.h"
#include "platform/render/render_result.h"

namespace platform {

/// A sphere around the part of the world that gets shadows.
struct ShadowArea {
    /// Centre, world metres.
    glm::vec3 centre{0.0f};
    /// Radius, metres (> 0).
    float radius = 1.0f;
};

/// The shadowed area for a camera at `eye` whose view-projection has the inverse
/// `inverseViewProjection` (clip depth -1..1, near at `nearZ`, far at `farZ` metres): around
/// what it sees up to `distance` metres away, and from `below` metres under the eye up to its
/// height (where the ground and the things on it are; sky above the eye gets no shadow). The
/// sphere keeps its size and its place relative to the eye as the camera turns about the
/// vertical, and its radius is rounded up to whole steps of a few metres, so small pitches and
/// shakes do not refit the map.
ShadowArea fitViewShadowArea(const glm::mat4& inverseViewProjection, glm::vec3 eye, float nearZ, float farZ,
                             float distance, float below);

/// Light view-projection for a sun shining along `direction` over the sphere (`focus`, `radius`),
/// for a map of `mapSize` texels: the sphere lies inside the map, and casters up to `reach`
/// metres beyond it towards the sun are still inside the depth range. Clip space -1..1.
/// The focus is rounded to a grid a quarter of the radius wide (the map covers a little more
/// to make up for it), so the fit changes only in such steps: in between, the shadows of
/// things that stand still can be reused from the last frame.
glm::mat4 fitSunShadow(glm::vec3 direction, glm::vec3 focus, float radius, int mapSize, float reach);

/// A square depth texture with its framebuffer, compared in the shader (sampler2DShadow).
class ShadowMap {
  public:
    /// Makes the map `size` texels square, reallocating only when the size changes.
    RenderStatus resize(int size);
    /// Binds the map as the render target with a matching viewport, keeping its depth.
    void bindForDrawing() const;
    /// The framebuffer holding the map.
    GLuint framebuffer() const { return framebuffer_.get(); }
    /// The depth texture.
    GLuint texture() const { return texture_.get(); }
    /// Side in texels; 0 before the first resize.
    int size() const { return size_; }

  private:
    gl::TextureName texture_;
    gl::Framebuffer framebuffer_;
    int size_ = 0;
};

}  // namespace platform
