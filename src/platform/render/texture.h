#pragma once
// A picture on the GPU for UI images (Renderer2D::drawImage) and textured meshes: uploaded from an
// RGBA8 Image, replaceable at run time (a downloaded picture, a colour swatch being edited).

#include "platform/render/image.h"
#include "platform/render/render_result.h"

namespace platform {

/// How a texture is sampled.
struct TextureOptions {
    /// Bilinear filtering (true) or nearest texel (false, for pixel art and exact test patterns).
    bool smooth = true;
    /// Repeat outside 0..1 (tiling ground textures) instead of clamping to the edge.
    bool repeat = false;
};

class Texture {
  public:
    /// Uploads `image`; fails on an invalid image or one larger than the GPU allows. Needs a
    /// current GraphicsContext.
    static Created<Texture> create(const Image& image, const TextureOptions& options = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Replaces the whole picture (its size may change); on failure the old picture stays.
    RenderStatus update(const Image& image);
    /// Overwrites the part of the picture at column `x`, row `y` (0 = top) with `patch`, which
    /// must lie inside the texture; on failure nothing changes.
    RenderStatus updateRegion(int x, int y, const Image& patch);

    /// Width in texels.
    int width() const { return width_; }
    /// Height in texels.
    int height() const { return height_; }
    /// The GL texture name, for the renderers.
    unsigned int glName() const { return name_; }

  private:
    Texture() = default;

    unsigned int name_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace platform
