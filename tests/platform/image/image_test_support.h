#pragma once
// Encoded pictures made in memory for the image tests: PNG and JPEG from stb's writers, a 16-bit
// PNG, and a PNG whose header states any size.

#include <cstdint>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>
#include <zlib.h>

namespace imagetest {

/// A width x height RGBA picture whose pixel (x, y) is (x, y, x + y, 255) (mod 256).
inline std::vector<std::uint8_t> ramp(int width, int height) {
    std::vector<std::uint8_t> px(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &px[(std::size_t(y) * width + x) * 4];
            p[0] = std::uint8_t(x), p[1] = std::uint8_t(y), p[2] = std::uint8_t(x + y), p[3] = 255;
        }
    return px;
}

inline void append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), std::size_t(size));
}

inline std::string png(int width, int height) {
    std::string out;
    const auto px = ramp(width, height);
    stbi_write_png_to_func(append, &out, width, height, 4, px.data(), width * 4);
    return out;
}

inline std::string jpeg(int width, int height) {
    std::string out;
    const auto px = ramp(width, height);
    stbi_write_jpg_to_func(append, &out, width, height, 4, px.data(), 90);
    return out;
}

inline void bigEndian(std::string& s, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) s += char((v >> (8 * i)) & 0xff);
}

/// A PNG of one IHDR (RGBA at `depth` bits a channel), one IDAT of `idat` and the IEND.
inline std::string pngOf(std::uint32_t width, std::uint32_t height, char depth, const std::string& idat) {
    auto chunk = [](std::string& s, const char* type, const std::string& data) {
        bigEndian(s, std::uint32_t(data.size()));
        const std::string body = std::string(type, 4) + data;
        s += body;
        bigEndian(s, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
    };
    std::string ihdr;
    bigEndian(ihdr, width);
    bigEndian(ihdr, height);
    ihdr += depth;
    ihdr += std::string("\x06\x00\x00\x00", 4);
    std::string s = "\x89PNG\r\n\x1a\n";
    chunk(s, "IHDR", ihdr);
    chunk(s, "IDAT", idat);
    chunk(s, "IEND", "");
    return s;
}

/// A PNG that states width x height in its header but carries almost no pixel data.
inline std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    return pngOf(width, height, 8, std::string("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9));
}

/// A 16-bit RGBA PNG of ramp(width, height) in each sample's high byte and 0xa5 in its low byte
/// (with no gamma chunk, so readers take its samples as linear light).
inline std::string png16(int width, int height) {
    const auto px = ramp(width, height);
    std::string rows;
    for (int y = 0; y < height; ++y) {
        rows += '\0';  // no filter
        for (int i = 0; i < width * 4; ++i) rows += {char(px[std::size_t(y) * width * 4 + i]), char(0xa5)};
    }
    std::string idat(compressBound(uLong(rows.size())), '\0');
    uLongf size = uLongf(idat.size());
    compress(reinterpret_cast<Bytef*>(idat.data()), &size, reinterpret_cast<const Bytef*>(rows.data()), uLong(rows.size()));
    idat.resize(size);
    return pngOf(std::uint32_t(width), std::uint32_t(height), 16, idat);
}

}  // namespace imagetest
