// The decoder takes bytes from the network: good pictures come out pixel for pixel, and every
// hostile body is a one-line reason without a crash or a large allocation.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/image/image_test_support.h"
#include "platform/image/picture_decoder.h"

using platform::decodePicture;
using platform::PictureLimits;

namespace {

// Checks picture decoding from both sides: generated and shipped files must give the expected size
// and colours, and damaged or oversized bodies must give no picture and a reason. The generated
// pictures follow a known ramp of colours, so the expected pixels are computed and not stored.
// This helper reads a shipped file in binary mode, which keeps its bytes unchanged. If the file
// cannot be opened the result is empty, and the caller's check for a decoded picture fails.
std::string assetBytes(const std::string& name) {
    std::ifstream in(std::string(CARPARK_SOURCE_ASSETS) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(PictureDecoder, PngComesOutPixelForPixel) {
    // The sides differ and are both odd, so swapped dimensions or a wrong row length would show up
    // in the pixels.
    const auto decoded = decodePicture(imagetest::png(37, 19));
    ASSERT_TRUE(decoded.picture) << decoded.error;
    EXPECT_EQ(decoded.picture->width, 37);
    EXPECT_EQ(decoded.picture->height, 19);
    EXPECT_EQ(decoded.picture->rgba, imagetest::ramp(37, 19));
}

TEST(PictureDecoder, JpegComesOutAsRgbaCloseToTheSource) {
    const auto decoded = decodePicture(imagetest::jpeg(64, 48));
    ASSERT_TRUE(decoded.picture) << decoded.error;
    ASSERT_EQ(decoded.picture->width, 64);
    ASSERT_EQ(decoded.picture->height, 48);
    // The largest sum of x and y here is 63 + 47 = 110, so no channel wraps past 255. The ramp
    // stays smooth, without sharp edges that JPEG would blur beyond the tolerance.
    const auto want = imagetest::ramp(64, 48);
    int worst = 0;
    // Takes the largest difference over every byte, alpha included, so a single bad sample is
    // enough to fail.
    for (std::size_t i = 0; i < want.size(); ++i) worst = std::max(worst, std::abs(int(want[i]) - int(decoded.picture->rgba[i])));
    EXPECT_LE(worst, 24);  // lossy, but the same picture; alpha is opaque
    EXPECT_EQ(decoded.picture->rgba[3], 255);
}

TEST(PictureDecoder, SixteenBitPngIsNarrowedToEightBits) {
    // Only size and alpha are checked: readers take these samples as linear light, so the colours
    // need not match the ramp's bytes.
    const auto decoded = decodePicture(imagetest::png16(41, 23));
    ASSERT_TRUE(decoded.picture) << decoded.error;
    EXPECT_EQ(decoded.picture->width, 41);
    EXPECT_EQ(decoded.picture->height, 23);
    EXPECT_EQ(decoded.picture->rgba.size(), 41u * 23u * 4u);
    EXPECT_EQ(decoded.picture->rgba[3], 255);
}

// The house creatives come out in the colours make_creatives.sh fills them with: a file whose
// samples a reader takes as linear light (16 bits without a gamma chunk) comes out washed out.
TEST(PictureDecoder, ShippedCreativesKeepTheColoursTheyWereDrawnIn) {
    struct Case {
        const char* file;
        int x, y;
        std::uint8_t r, g, b;  // the fill the script draws there
    };
    // The crane picture is sampled near its top and at row 500, where the fills differ, so a
    // picture decoded upside down would not pass.
    for (const Case& c : {Case{"ads/art_crane.png", 5, 1, 0x7e, 0xc8, 0xf0}, Case{"ads/art_crane.png", 5, 500, 0x1f, 0x5f, 0x8b},
                          Case{"ads/art_tow.png", 5, 500, 0x3a, 0x3a, 0x44}, Case{"ads/icon_crane.png", 96, 0, 0x5f, 0xb4, 0xe8}}) {
        SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.x) + ", " + std::to_string(c.y));
        const auto decoded = decodePicture(assetBytes(c.file));
        ASSERT_TRUE(decoded.picture) << decoded.error;
        // Rows are stored one after another at four bytes a pixel, so pixel (5, 1) starts at byte
        // (width + 5) * 4.
        const std::uint8_t* p = &decoded.picture->rgba[(std::size_t(c.y) * std::size_t(decoded.picture->width) + std::size_t(c.x)) * 4];
        // Compared as ints so that a mismatch is printed as numbers and not as characters.
        EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{c.r, c.g, c.b, 255}));
    }
}

TEST(PictureDecoder, HostileBodiesAreRefusedWithAReason) {
    const std::string png = imagetest::png(64, 64);
    const std::string jpg = imagetest::jpeg(64, 64);
    // The signature and header, then a text chunk stating nearly 2 GB and holding nothing.
    std::string hugeChunk = png.substr(0, 33);
    // The length field and the type are the 8 bytes that the expected message says are left;
    // 0x73000000 is the 1929379840 it names.
    imagetest::bigEndian(hugeChunk, 0x73000000u);
    hugeChunk += "zTXt";
    std::string flipped = png;
    // XOR with a value other than zero is certain to change the byte.
    flipped[png.size() / 2] = char(flipped[png.size() / 2] ^ 0x5a);
    struct Case {
        const char* what;
        std::string bytes;
        PictureLimits limits;
        const char* reason;
    };
    // In the limits the first number is the body size in bytes and the second the longest side.
    // Empty braces keep the defaults, under which a side may be at most 2048. The 4096 x 1 case
    // has few pixels and is still refused, so the limit holds for each side and not for the area.
    const Case cases[] = {
        {"empty", "", {}, "not a PNG or JPEG picture"},
        {"an HTML page", "<!doctype html><html><body>offers</body></html>", {}, "not a PNG or JPEG picture"},
        {"a GIF", "GIF89a\x01\x00\x01\x00", {}, "not a PNG or JPEG picture"},
        {"over the body limit", png, {100, 2048}, "-byte limit"},
        {"a 10000 x 10000 header", imagetest::pngHeader(10000, 10000), {}, "10000 x 10000 is over 2048 x 2048"},
        {"one side too wide", imagetest::pngHeader(4096, 1), {}, "4096 x 1 is over 2048 x 2048"},
        {"a JPEG over the side limit", jpg, {4u << 20, 32}, "64 x 64 is over 32 x 32"},
        {"a zero-width header", imagetest::pngHeader(0, 10), {}, "corrupt PNG"},
        {"the PNG signature alone", png.substr(0, 8), {}, "corrupt PNG"},
        {"a PNG cut after its header", png.substr(0, 33), {}, "corrupt PNG"},
        {"a PNG cut in its data", png.substr(0, png.size() / 2), {}, "corrupt PNG"},
        {"a PNG with a damaged data byte", flipped, {}, "corrupt PNG"},
        {"a chunk stating more bytes than follow", hugeChunk, {}, "corrupt PNG: a 1929379840-byte chunk where 8 bytes are left"},
        {"the JPEG start marker alone", jpg.substr(0, 3), {}, "corrupt JPEG"},
        {"a JPEG cut in its data", jpg.substr(0, jpg.size() / 2), {}, "corrupt JPEG"},
    };
    for (const Case& c : cases) {
        const auto decoded = decodePicture(c.bytes, c.limits);
        EXPECT_FALSE(decoded.picture) << c.what;
        // The wording is checked as well as the refusal, so a body turned down for the wrong
        // reason fails too.
        EXPECT_NE(decoded.error.find(c.reason), std::string::npos) << c.what << ": " << decoded.error;
    }
}
