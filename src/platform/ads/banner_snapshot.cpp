#include "platform/ads/banner_snapshot.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <epoxy/gl.h>

namespace platform {

ScreenRect wholePixels(const ScreenRect& rect) {
    return {std::round(rect.x), std::round(rect.y), std::round(rect.width), std::round(rect.height)};
}

void BannerSnapshot::draw(Renderer2D& renderer) const {
    if (texture_) renderer.drawImage(*texture_, look_.rect);
}

void BannerSnapshot::take(const BannerLook& look, glm::ivec2 drawable) {
    texture_.reset();
    look_ = look;  // a look that could not be read is not tried again
    const int x = int(look.rect.x), y = int(look.rect.y), w = int(look.rect.width), h = int(look.rect.height);
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > drawable.x || y + h > drawable.y) return;
    Image image = Image::filled(w, h, {0, 0, 0, 0});
    std::vector<std::uint8_t> bottomUp(image.rgba.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    while (glGetError() != GL_NO_ERROR) {
    }
    // GL counts rows from the bottom of the drawable; images run top to bottom.
    glReadPixels(x, drawable.y - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR) return;
    const std::size_t row = std::size_t(w) * 4;
    for (int r = 0; r < h; ++r)
        std::memcpy(image.rgba.data() + std::size_t(r) * row, bottomUp.data() + std::size_t(h - 1 - r) * row, row);
    // Drawn texel for pixel at the same place: nearest sampling keeps it exact.
    auto made = Texture::create(image, {.smooth = false});
    if (!made) return;
    texture_ = std::move(made.object);
}

}  // namespace platform
