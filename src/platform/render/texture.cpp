/*
 * Uploads RGBA8 images into a GL texture that each object owns until its destructor deletes it.
 * Creation sets the sampling state once and then goes through the same full upload that later
 * replaces the picture, while a partial upload writes into storage already allocated. Images are
 * checked before the upload calls, so a refused one leaves the texture and its recorded size as
 * they were. Both uploads leave this texture bound to GL_TEXTURE_2D on the active unit.
 */
#include "platform/render/texture.h"

#include <epoxy/gl.h>

#include <string>

namespace platform {
namespace {

RenderStatus checkImage(const Image& image, const char* what) {
    if (!image.valid())
        return RenderStatus::failure(std::string(what) + ": the image is empty or its size is wrong");
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (image.width > maxSize || image.height > maxSize) {
        return RenderStatus::failure(std::string(what) + ": " + std::to_string(image.width) + "x" +
                                     std::to_string(image.height) + " exceeds the GPU's limit of " +
                                     std::to_string(maxSize));
    }
    return {};
}

}  // namespace

Created<Texture> Texture::create(const Image& image, const TextureOptions& options) {
    if (RenderStatus status = checkImage(image, "cannot create a texture"); !status.ok()) {
        return Created<Texture>::failure(status.error);
    }
    // Owning the object before the GL name exists lets the failure return below delete the name
    // through the destructor.
    std::unique_ptr<Texture> texture(new Texture());
    glGenTextures(1, &texture->name_);
    glBindTexture(GL_TEXTURE_2D, texture->name_);
    const GLint filter = options.smooth ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // GL's default minifying filter reads mipmaps; with only level 0 uploaded, the texture would
    // be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    RenderStatus status = texture->update(image);
    if (!status.ok()) return Created<Texture>::failure(status.error);
    return Created<Texture>{std::move(texture), {}};
}

Texture::~Texture() {
    if (name_ != 0) glDeleteTextures(1, &name_);
}

RenderStatus Texture::update(const Image& image) {
    if (RenderStatus status = checkImage(image, "cannot update a texture"); !status.ok()) return status;
    glBindTexture(GL_TEXTURE_2D, name_);
    // Reads rows as tightly packed whatever alignment other code left set: at 8, a 3-texel row of
    // 12 bytes would be read as 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    width_ = image.width;
    height_ = image.height;
    return {};
}

RenderStatus Texture::updateRegion(int x, int y, const Image& patch) {
    if (!patch.valid()) return RenderStatus::failure("cannot update a texture region: the patch is empty");
    // A patch may end exactly on the edge: with width_ 256, one 64 texels wide fits at x = 192 but
    // not at 193.
    if (x < 0 || y < 0 || x + patch.width > width_ || y + patch.height > height_) {
        return RenderStatus::failure("cannot update a texture region: " + std::to_string(patch.width) + "x" +
                                     std::to_string(patch.height) + " at " + std::to_string(x) + "," +
                                     std::to_string(y) + " does not fit in " + std::to_string(width_) + "x" +
                                     std::to_string(height_));
    }
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, patch.width, patch.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    patch.rgba.data());
    return {};
}

}  // namespace platform
