// The picture decoder on arbitrary bytes: a picture comes back exactly when no error does, within
// the side limit and with four bytes a pixel, and nothing else happens whatever the body holds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/image/picture_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Small sides keep each run fast; the checks are the same at any limit.
    const platform::PictureLimits limits{1u << 20, 256};
    const auto decoded = platform::decodePicture(bytes, limits);
    if (decoded.picture.has_value() == !decoded.error.empty()) std::abort();
    if (!decoded.picture) return 0;
    const auto& p = *decoded.picture;
    if (p.width < 1 || p.height < 1 || p.width > limits.maxSide || p.height > limits.maxSide) std::abort();
    if (p.rgba.size() != size_t(p.width) * size_t(p.height) * 4) std::abort();
    return 0;
}
