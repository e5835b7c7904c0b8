/*
 * Creates in-memory RGBA8 pictures, gives bounds-checked access to their pixels and exports them
 * as PNG. The fields are public and may disagree, so pixel, pixelRepeat and setPixel check valid()
 * before computing an index: a bad image reads as zeros and ignores writes. pixelRepeat converts a
 * wrapped, bottom-up position to a top-down one and hands it to pixel.
 */
#include "platform/render/image.h"

#include <stb/stb_image_write.h>

#include <system_error>

namespace platform {

Image Image::filled(int width, int height, glm::u8vec4 fill) {
    Image image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    // Both factors are widened before multiplying so that a large picture's byte count does not
    // overflow int; valid() uses the same arithmetic.
    image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i + 0] = fill.r;
        image.rgba[i + 1] = fill.g;
        image.rgba[i + 2] = fill.b;
        image.rgba[i + 3] = fill.a;
    }
    return image;
}

bool Image::valid() const {
    return width > 0 && height > 0 &&
           rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

glm::u8vec4 Image::pixel(int x, int y) const {
    if (!valid() || x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

glm::u8vec4 Image::pixelRepeat(int x, int y) const {
    if (!valid()) return {0, 0, 0, 0};
    // Wrapped in 64 bits: a coordinate near the int limits must not overflow the remainder.
    auto wrap = [](int v, int n) { return int(((int64_t(v) % n) + n) % n); };
    // On a 4 x 4 image (-1, -1) wraps to (3, 3), and the flip turns row 3 into row 0: the top
    // right pixel.
    return pixel(wrap(x, width), height - 1 - wrap(y, height));
}

void Image::setPixel(int x, int y, glm::u8vec4 value) {
    if (!valid() || x < 0 || y < 0 || x >= width || y >= height) return;
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
    rgba[i] = value.r;
    rgba[i + 1] = value.g;
    rgba[i + 2] = value.b;
    rgba[i + 3] = value.a;
}

RenderStatus writePng(const Image& image, const std::filesystem::path& file) {
    if (!image.valid()) {
        return RenderStatus::failure("cannot write " + file.string() +
                                     ": the image is empty or its size is wrong");
    }
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        // The error code decides, not the return value, because create_directories also returns
        // false when the folder already exists.
        if (ec)
            return RenderStatus::failure("cannot create folder " + file.parent_path().string() + ": " +
                                         ec.message());
    }
    const int ok = stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                                  image.width * 4);
    if (ok == 0) return RenderStatus::failure("cannot write " + file.string());
    return {};
}

}  // namespace platform
