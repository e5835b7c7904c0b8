#pragma once
// RGBA8 pictures in memory: what the back buffer reads into, what textures upload from, and what
// screenshots write to PNG. Rows run top to bottom, four bytes a pixel (straight alpha).

#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/render/render_result.h"

namespace platform {

/// Width x height RGBA8 pixels, top row first.
struct Image {
    /// Pixels per row; 0 for an empty image.
    int width = 0;
    /// Number of rows; 0 for an empty image.
    int height = 0;
    /// width * height * 4 bytes, R, G, B, A per pixel, rows top to bottom.
    std::vector<std::uint8_t> rgba;

    /// A width x height image filled with `fill` (0..255 per channel); negative sizes give empty.
    static Image filled(int width, int height, glm::u8vec4 fill);

    /// True when the sizes are positive and `rgba` holds exactly width * height * 4 bytes.
    bool valid() const;
    /// The pixel at column `x`, row `y` (0 = top); {0,0,0,0} outside the image.
    glm::u8vec4 pixel(int x, int y) const;
    /// The pixel as a texture with repeat addressing reads it: column `x` and row `y` counted
    /// from the bottom edge (0 = bottom row), each wrapped into the picture (-1 is the last
    /// column or the top row); {0,0,0,0} for an empty image.
    glm::u8vec4 pixelRepeat(int x, int y) const;
    /// Sets the pixel at column `x`, row `y` (0 = top); ignored outside the image.
    void setPixel(int x, int y, glm::u8vec4 value);
};

/// Writes `image` as a PNG file, creating missing parent folders; refuses an invalid image.
RenderStatus writePng(const Image& image, const std::filesystem::path& file);

}  // namespace platform
