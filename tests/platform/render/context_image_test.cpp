// The window/context boundary: refusing impossible requests with a reason, reading the frame
// back the right way up, and writing it as a PNG that reads back byte for byte.

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <filesystem>

#include "gpu_fixture.h"

namespace {

using render_test::near;

TEST(GraphicsContextOptions, RefusesAWindowWithNoArea) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform::ContextOptions options;
    options.offscreen = true;
    options.width = 0;
    const auto created = platform::GraphicsContext::create(options);
    EXPECT_FALSE(created);
    EXPECT_NE(created.error.find("0x720"), std::string::npos) << created.error;
}

class FrameReadback : public render_test::GpuTest<200, 100> {};

TEST_F(FrameReadback, ReportsTheDrawableAndReadsRowsTopDown) {
    EXPECT_EQ(gpu_->size(), glm::ivec2(200, 100));
    EXPECT_FALSE(gpu_->context->rendererName().empty());
    // Left to choose, the context multisamples only where that is cheap: not in software.
    if (gpu_->context->rendererName().find("llvmpipe") != std::string::npos) {
        EXPECT_EQ(gpu_->context->samples(), 0);
    }
    gpu_->context->clear({0, 0, 0, 1});
    gpu_->ui->begin(gpu_->size());
    platform::RectStyle top;
    top.fill = {1, 0, 0, 1};
    gpu_->ui->drawRect({0, 0, 200, 10}, top);
    gpu_->ui->end();
    const platform::Image image = gpu_->context->readPixels();
    ASSERT_TRUE(image.valid());
    EXPECT_EQ(image.width, 200);
    EXPECT_EQ(image.height, 100);
    EXPECT_TRUE(near(image.pixel(100, 0), {1, 0, 0}, 0)) << "row 0 is the top of the screen";
    EXPECT_TRUE(near(image.pixel(100, 99), {0, 0, 0}, 0));
}

TEST(Png, WritesWhatReadsBackAndRefusesAnEmptyImage) {
    platform::Image image = platform::Image::filled(3, 2, {10, 20, 30, 255});
    image.setPixel(2, 1, {200, 100, 50, 128});
    const std::filesystem::path file = render_test::kOutput / "png_test" / "nested" / "small.png";
    std::filesystem::remove_all(render_test::kOutput / "png_test");
    ASSERT_TRUE(platform::writePng(image, file).ok());

    int w = 0, h = 0, channels = 0;
    unsigned char* read = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_TRUE(std::equal(image.rgba.begin(), image.rgba.end(), read));
    stbi_image_free(read);

    const std::filesystem::path never = render_test::kOutput / "png_test" / "empty.png";
    const platform::RenderStatus refused = platform::writePng(platform::Image{}, never);
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.error.find("empty.png"), std::string::npos) << refused.error;
    EXPECT_FALSE(std::filesystem::exists(never));
}

TEST(ImagePixels, OutsideReadsAsTransparentAndWritesAreIgnored) {
    platform::Image image = platform::Image::filled(2, 2, {1, 2, 3, 4});
    image.setPixel(5, 0, {9, 9, 9, 9});
    image.setPixel(-1, 1, {9, 9, 9, 9});
    EXPECT_EQ(image.pixel(2, 0), glm::u8vec4(0));
    EXPECT_EQ(image.pixel(1, 1), glm::u8vec4(1, 2, 3, 4));
    EXPECT_FALSE(platform::Image::filled(-3, 2, {}).valid());
}

TEST(ImagePixels, RepeatAddressingCountsRowsFromTheBottomAndWrapsBothWays) {
    // A 3 x 2 picture whose pixels name their place: red = column, green = row from the top.
    platform::Image image = platform::Image::filled(3, 2, {});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) image.setPixel(x, y, {uint8_t(x), uint8_t(y), 0, 255});
    struct Case {
        int x, y;        // as the reader asks: row counted from the bottom edge
        int column, top;  // the pixel it lands on
    };
    const Case cases[] = {
        {0, 0, 0, 1},  {2, 1, 2, 0},  {3, 0, 0, 1},  {-1, 0, 2, 1}, {1, -1, 1, 0},
        {1, -250, 1, 1}, {-4, 5, 2, 0}, {INT32_MIN, INT32_MAX, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(image.pixelRepeat(c.x, c.y), glm::u8vec4(c.column, c.top, 0, 255));
    }
    EXPECT_EQ(platform::Image{}.pixelRepeat(0, 0), glm::u8vec4(0));
}

}  // namespace
