#pragma once
// Turns downloaded bytes into RGBA pixels: PNG (libpng) and JPEG (libjpeg-turbo), told apart by
// their signatures. Bytes come from outside, so every limit is checked before any pixel is
// decoded: the body's size, then the picture's sides as its header states them. Truncated or
// corrupt data is an error with a reason, never a crash. Needs no engine: the fuzz build links it
// alone.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// What a decode accepts.
struct PictureLimits {
    /// Largest encoded body, bytes.
    std::size_t maxBytes = 4u << 20;
    /// Largest width and largest height, pixels, as the header states them.
    int maxSide = 2048;
};

/// Width x height pixels, four bytes each (R, G, B, A, straight alpha), top row first.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// A decoded picture, or why there is none.
struct PictureDecode {
    std::optional<DecodedPicture> picture;
    /// One line for the log ("not a PNG or JPEG picture", "10000 x 10000 is over 2048 x 2048",
    /// "corrupt PNG: ..."); empty when `picture` is set.
    std::string error;
};

/// Decodes `bytes` as a PNG or JPEG within `limits`; any other content is an error.
PictureDecode decodePicture(std::string_view bytes, const PictureLimits& limits = {});

}  // namespace platform
