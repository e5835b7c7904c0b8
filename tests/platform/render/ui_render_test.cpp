// The UI renderer seen through its pixels: shapes with their corners, borders, gradients and
// shadows, pictures the right way up, text where it was put, clipping, and call order.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "gpu_fixture.h"
#include "platform/render/texture.h"

namespace {

using platform::RectStyle;
using platform::ScreenRect;
using render_test::luma;
using render_test::near;
using render_test::show;

const glm::vec3 kBackground(0.2f, 0.2f, 0.2f);

class UiRender : public render_test::GpuTest<320, 240> {
  protected:
    platform::Renderer2D& ui() { return *gpu_->ui; }
    void begin() {
        gpu_->context->clear(glm::vec4(kBackground, 1.0f));
        ui().begin(gpu_->size());
    }
    platform::Image finish() {
        ui().end();
        return gpu_->context->readPixels();
    }
    static RectStyle solid(glm::vec4 colour) {
        RectStyle style;
        style.fill = colour;
        return style;
    }
    // Pixels inside `box` that differ clearly from the background.
    static int inkIn(const platform::Image& image, ScreenRect box) {
        int count = 0;
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
                if (!near(image.pixel(x, y), kBackground, 24)) ++count;
            }
        }
        return count;
    }
};

TEST_F(UiRender, RoundedRectFillsItsAreaAndCutsItsCorners) {
    begin();
    RectStyle style = solid({0.95f, 0.75f, 0.10f, 1.0f});
    style.cornerRadius = 30.0f;
    ui().drawRect({50, 50, 200, 100}, style);
    const platform::Image image = finish();
    EXPECT_TRUE(near(image.pixel(150, 100), {0.95f, 0.75f, 0.10f}, 1)) << show(image.pixel(150, 100));
    EXPECT_TRUE(near(image.pixel(150, 51), {0.95f, 0.75f, 0.10f}, 1)) << "top edge, away from the corners";
    EXPECT_TRUE(near(image.pixel(52, 52), kBackground, 1)) << "cut corner: " << show(image.pixel(52, 52));
    EXPECT_TRUE(near(image.pixel(49, 100), kBackground, 1)) << "just outside the left edge";
    // The curved edge is anti-aliased: some pixel along the corner's diagonal is in between.
    bool blended = false;
    for (int d = 55; d < 65; ++d) {
        const float l = luma(image.pixel(d, d));
        blended = blended || (l > luma({51, 51, 51, 255}) + 10 && l < luma(image.pixel(150, 100)) - 10);
    }
    EXPECT_TRUE(blended);
}

TEST_F(UiRender, BorderGradientAndDropShadow) {
    begin();
    RectStyle style = solid({1.0f, 1.0f, 1.0f, 1.0f});
    style.fillBottom = glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    style.borderWidth = 4.0f;
    style.borderColour = {1.0f, 0.0f, 0.0f, 1.0f};
    style.cornerRadius = 8.0f;
    style.shadow = {{0.0f, 10.0f}, 4.0f, {0.0f, 0.0f, 0.0f, 0.8f}};
    ui().drawRect({60, 40, 200, 120}, style);
    const platform::Image image = finish();
    EXPECT_TRUE(near(image.pixel(61, 100), {1, 0, 0}, 2)) << "border: " << show(image.pixel(61, 100));
    const glm::u8vec4 top = image.pixel(160, 46), bottom = image.pixel(160, 153);
    EXPECT_GT(top.r, 220) << show(top);
    EXPECT_LT(bottom.r, 35) << show(bottom);
    EXPECT_GT(bottom.b, 220) << show(bottom);
    // The shadow shows below the panel, darker than the background, and fades out further away.
    const glm::u8vec4 shadow = image.pixel(160, 165), clear = image.pixel(160, 180);
    EXPECT_LT(luma(shadow), luma(clear) - 10) << show(shadow);
    EXPECT_TRUE(near(clear, kBackground, 1)) << show(clear);
}

// Plain boxes take a cheaper program than rounded ones; it must draw what the rounded box draws
// with (almost) no corner: the same anti-aliased edges between pixels, gradient, translucency
// and rotation, each pixel within one step.
TEST_F(UiRender, PlainBoxesLookLikeRoundedBoxesWithoutCorners) {
    struct Case {
        ScreenRect rect;
        RectStyle style;
    };
    RectStyle gradient = solid({1.0f, 0.9f, 0.2f, 1.0f});
    gradient.fillBottom = glm::vec4(0.1f, 0.3f, 0.9f, 1.0f);
    RectStyle turned = solid({0.9f, 0.2f, 0.6f, 1.0f});
    turned.rotation = 0.4f;
    const Case cases[] = {
        {{10.25f, 10.6f, 60.3f, 40.45f}, solid({0.95f, 0.75f, 0.10f, 1.0f})},  // edges between pixels
        {{90.0f, 10.0f, 80.0f, 60.0f}, gradient},
        {{0.0f, 90.0f, 320.0f, 60.0f}, solid({0.0f, 0.0f, 0.0f, 0.55f})},  // a dim over the others
        {{180.5f, 20.5f, 70.0f, 50.0f}, turned},
        {{40.0f, 170.0f, 0.6f, 30.0f}, solid({1.0f, 1.0f, 1.0f, 1.0f})},  // thinner than a pixel
    };
    auto frame = [&](float cornerRadius) {
        begin();
        ui().drawRect({0, 120, 320, 120}, solid({0.3f, 0.8f, 0.4f, 1.0f}));  // something to dim
        for (const Case& c : cases) {
            RectStyle style = c.style;
            style.cornerRadius = cornerRadius;
            ui().drawRect(c.rect, style);
        }
        return finish();
    };
    const platform::Image plain = frame(0.0f);
    const platform::Image rounded = frame(1e-3f);
    int drawn = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            const glm::u8vec4 a = plain.pixel(x, y), b = rounded.pixel(x, y);
            ASSERT_TRUE(near(a, glm::vec3(b) / 255.0f, 1)) << "at " << x << ", " << y << ": " << show(a)
                                                           << " against " << show(b);
            drawn += !near(a, kBackground, 1);
        }
    }
    EXPECT_GT(drawn, 320 * 60);
}

// A large panel's middle is drawn apart from its rounded, bordered rim: the two must meet
// without a seam (no gap, no pixel blended twice, even translucent and turned), and a shadow
// must still show through a middle that lets light through.
TEST_F(UiRender, PanelsAreSeamlessAndTheirShadowShowsThroughTranslucentMiddles) {
    RectStyle glass = solid({0.9f, 0.9f, 1.0f, 0.5f});
    glass.cornerRadius = 14.0f;
    glass.borderWidth = 3.0f;
    glass.borderColour = {1.0f, 0.5f, 0.0f, 1.0f};
    for (float rotation : {0.0f, 0.3f}) {
        glass.rotation = rotation;
        begin();
        ui().drawRect({40.5f, 30.25f, 240, 180}, glass);
        const platform::Image image = finish();
        const glm::u8vec4 middle = image.pixel(160, 120);
        EXPECT_TRUE(near(middle, kBackground * 0.5f + glm::vec3(0.9f, 0.9f, 1.0f) * 0.5f, 2)) << show(middle);
        // Every pixel inside the border, clear of the corners, is exactly the middle's colour.
        const glm::vec2 centre(160.5f, 120.25f);
        const float c = std::cos(rotation), s = std::sin(rotation);
        for (int v = -80; v <= 80; ++v) {
            for (int u = -110; u <= 110; ++u) {
                const glm::vec2 p = centre + glm::vec2(c * u - s * v, s * u + c * v);
                const glm::u8vec4 pixel = image.pixel(int(p.x), int(p.y));
                ASSERT_EQ(glm::ivec3(pixel), glm::ivec3(middle)) << "turned " << rotation << " at " << p.x << ", " << p.y;
            }
        }
    }
    glass.rotation = 0.0f;
    glass.shadow = {{0.0f, 30.0f}, 2.0f, {0.0f, 0.0f, 0.0f, 1.0f}};
    begin();
    ui().drawRect({40, 20, 240, 140}, glass);
    const platform::Image shadowed = finish();
    EXPECT_LT(luma(shadowed.pixel(160, 140)), luma(shadowed.pixel(160, 40)) - 20)
        << "the shadow shows through the lower middle: " << show(shadowed.pixel(160, 140));
}

TEST_F(UiRender, LaterDrawsCoverEarlierOnesAndRotationTurnsAboutTheCentre) {
    begin();
    ui().drawRect({40, 40, 100, 100}, solid({1, 0, 0, 1}));
    ui().drawRect({90, 90, 100, 100}, solid({0, 1, 0, 1}));
    RectStyle turned = solid({0, 0, 1, 1});
    turned.rotation = 0.785398f;  // a diamond
    ui().drawRect({220, 80, 60, 60}, turned);
    const platform::Image image = finish();
    EXPECT_TRUE(near(image.pixel(115, 115), {0, 1, 0}, 1)) << show(image.pixel(115, 115));
    EXPECT_TRUE(near(image.pixel(60, 60), {1, 0, 0}, 1));
    EXPECT_TRUE(near(image.pixel(250, 110), {0, 0, 1}, 1)) << "centre";
    EXPECT_TRUE(near(image.pixel(222, 82), kBackground, 1)) << "a corner of the unturned square";
    EXPECT_TRUE(near(image.pixel(250, 72), {0, 0, 1}, 1)) << "a tip of the diamond, above the square";
}

TEST_F(UiRender, ClipsNestAndPopRestoresThem) {
    begin();
    ui().pushClip({0, 0, 160, 240});
    ui().pushClip({80, 0, 240, 120});  // intersection: x 80..160, y 0..120
    ui().drawRect({0, 0, 320, 240}, solid({1, 0, 0, 1}));
    ui().popClip();
    ui().drawRect({0, 200, 320, 40}, solid({0, 1, 0, 1}));  // only the left half clip remains
    ui().popClip();
    ui().popClip();  // one too many: harmless
    ui().drawRect({300, 0, 20, 20}, solid({0, 0, 1, 1}));
    const platform::Image image = finish();
    EXPECT_TRUE(near(image.pixel(100, 60), {1, 0, 0}, 1));
    EXPECT_TRUE(near(image.pixel(60, 60), kBackground, 1));
    EXPECT_TRUE(near(image.pixel(100, 130), kBackground, 1));
    EXPECT_TRUE(near(image.pixel(170, 60), kBackground, 1));
    EXPECT_TRUE(near(image.pixel(100, 220), {0, 1, 0}, 1));
    EXPECT_TRUE(near(image.pixel(200, 220), kBackground, 1));
    EXPECT_TRUE(near(image.pixel(310, 10), {0, 0, 1}, 1)) << "no clip left";
}

TEST_F(UiRender, TextInksItsOwnBlockOnly) {
    begin();
    platform::TextStyle style;
    style.font = gpu_->bold.get();
    style.format.size = 28.0f;
    style.format.align = platform::TextAlign::Centre;
    style.anchor = platform::TextAnchor::Middle;
    style.colour = {1, 1, 1, 1};
    const ScreenRect block = ui().drawText("Parked!", {160, 120}, style);
    const platform::Image image = finish();
    const glm::vec2 measured = platform::measureText(*gpu_->bold, "Parked!", style.format);
    EXPECT_FLOAT_EQ(block.width, measured.x);
    EXPECT_NEAR(block.x + block.width / 2, 160.0f, 1.0f);
    EXPECT_NEAR(block.y + block.height / 2, 120.0f, 1.0f);

    const int inside = inkIn(image, block);
    EXPECT_GT(inside, 300) << "text drawn";
    EXPECT_LT(inside, static_cast<int>(block.width * block.height * 0.7f)) << "glyphs, not a filled box";
    const ScreenRect grown{block.x - 3, block.y - 3, block.width + 6, block.height + 6};
    EXPECT_EQ(inkIn(image, {0, 0, 320, 240}), inkIn(image, grown)) << "ink outside the text's block";
    EXPECT_TRUE(near(image.pixel(319, 239), kBackground, 0)) << "far corner untouched";
}

// The fields of a frame's new glyphs are made on several threads just before its draw calls:
// that frame must already look like every later one, in two sizes and both fonts at once.
TEST_F(UiRender, TextLooksTheSameInTheFrameItsGlyphsAreMadeAsAfterwards) {
    auto frame = [&] {
        begin();
        platform::TextStyle style;
        style.colour = {1, 1, 1, 1};
        style.outlineWidth = 2;
        style.outlineColour = {0, 0, 0, 1};
        const std::pair<const platform::Font*, float> runs[] = {
            {gpu_->bold.get(), 33.0f}, {gpu_->regular.get(), 33.0f}, {gpu_->bold.get(), 19.0f}};
        float y = 20;
        for (auto [font, size] : runs) {
            style.font = font;
            style.format.size = size;
            ui().drawText("Quick zebras jump over 9 vans", {6, y}, style);
            ui().drawText("WHY PAY $40? 1-8 kg", {6, y + size}, style);
            y += 2.2f * size;
        }
        return finish();
    };
    const platform::Image first = frame();
    const platform::Image later = frame();
    EXPECT_GT(inkIn(first, {0, 0, 320, 240}), 3000);
    EXPECT_TRUE(first.rgba == later.rgba);
}

TEST_F(UiRender, OutlineAndShadowAddInkAroundTheGlyphsInTheirColours) {
    platform::TextStyle style;
    style.font = gpu_->bold.get();
    style.format.size = 32.0f;
    style.colour = {1, 1, 1, 1};
    // Ink in total, and pixels of the outline's (or shadow's) own colour.
    auto inkFor = [&](const platform::TextStyle& s, glm::vec3 accent) {
        begin();
        ui().drawText("Go", {100, 80}, s);
        const platform::Image image = finish();
        int accented = 0;
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 320; ++x) accented += near(image.pixel(x, y), accent, 40);
        }
        return std::make_pair(inkIn(image, {0, 0, 320, 240}), accented);
    };
    const auto [plain, plainRed] = inkFor(style, {1, 0, 0});
    EXPECT_EQ(plainRed, 0);
    platform::TextStyle outlined = style;
    outlined.outlineWidth = 3.0f;
    outlined.outlineColour = {1, 0, 0, 1};
    const auto [outlinedInk, outlineRed] = inkFor(outlined, {1, 0, 0});
    EXPECT_GT(outlinedInk, plain * 5 / 4);
    EXPECT_GT(outlineRed, plain / 4) << "the outline shows in its colour";
    platform::TextStyle shadowed = style;
    shadowed.shadow.colour = {0, 0, 1, 1};
    shadowed.shadow.offset = {3, 3};
    const auto [shadowedInk, shadowBlue] = inkFor(shadowed, {0, 0, 1});
    EXPECT_GT(shadowedInk, plain * 9 / 8);
    EXPECT_GT(shadowBlue, plain / 16) << "the shadow shows in its colour";
    // Text without a font draws nothing and does not crash.
    platform::TextStyle none = style;
    none.font = nullptr;
    EXPECT_EQ(inkFor(none, {1, 0, 0}).first, 0);
}

TEST_F(UiRender, ImagesShowTheirTopRowAtTheTopAndTextureUpdatesReplaceThem) {
    platform::Image picture = platform::Image::filled(2, 2, {255, 0, 0, 255});
    picture.setPixel(1, 0, {0, 255, 0, 255});
    picture.setPixel(0, 1, {0, 0, 255, 255});
    picture.setPixel(1, 1, {255, 255, 255, 255});
    auto created = platform::Texture::create(picture, {false, false});
    ASSERT_TRUE(created) << created.error;
    platform::Texture& texture = *created.object;

    auto drawPicture = [&] {
        begin();
        ui().drawImage(texture, {0, 0, 100, 100});
        return finish();
    };
    platform::Image image = drawPicture();
    EXPECT_TRUE(near(image.pixel(25, 25), {1, 0, 0}, 1)) << show(image.pixel(25, 25));
    EXPECT_TRUE(near(image.pixel(75, 25), {0, 1, 0}, 1)) << show(image.pixel(75, 25));
    EXPECT_TRUE(near(image.pixel(25, 75), {0, 0, 1}, 1)) << show(image.pixel(25, 75));
    EXPECT_TRUE(near(image.pixel(75, 75), {1, 1, 1}, 1)) << show(image.pixel(75, 75));

    // A bad update is refused and leaves the picture as it was.
    platform::Image broken = platform::Image::filled(4, 4, {0, 0, 0, 255});
    broken.rgba.pop_back();
    EXPECT_FALSE(texture.update(broken).ok());
    EXPECT_FALSE(texture.updateRegion(1, 1, platform::Image::filled(2, 2, {0, 0, 0, 255})).ok());
    EXPECT_EQ(texture.width(), 2);
    image = drawPicture();
    EXPECT_TRUE(near(image.pixel(25, 25), {1, 0, 0}, 1));

    // A good one may change the size.
    ASSERT_TRUE(texture.update(platform::Image::filled(3, 1, {255, 0, 255, 255})).ok());
    ASSERT_TRUE(texture.updateRegion(2, 0, platform::Image::filled(1, 1, {0, 255, 255, 255})).ok());
    image = drawPicture();
    EXPECT_TRUE(near(image.pixel(10, 50), {1, 0, 1}, 1)) << show(image.pixel(10, 50));
    EXPECT_TRUE(near(image.pixel(90, 50), {0, 1, 1}, 1)) << show(image.pixel(90, 50));
    EXPECT_FALSE(platform::Texture::create(platform::Image{}));

    // Clear texels stay clear, up to the picture's edge, whatever the tint.
    ASSERT_TRUE(texture.update(platform::Image::filled(4, 4, {255, 255, 255, 0})).ok());
    begin();
    ui().drawImage(texture, {20.5f, 20.5f, 60, 60}, {{1, 0, 0, 1}});  // edges between pixels
    image = finish();
    EXPECT_EQ(inkIn(image, {0, 0, 100, 100}), 0);
}

TEST_F(UiRender, CallsGroupByKindUnlessThatWouldChangeWhatIsOnTop) {
    auto picture = platform::Texture::create(platform::Image::filled(1, 1, {255, 255, 255, 255}));
    ASSERT_TRUE(picture) << picture.error;
    platform::TextStyle text;
    text.font = gpu_->bold.get();
    text.format.size = 20.0f;
    text.colour = {1, 1, 1, 1};
    const RectStyle button = solid({0.2f, 0.4f, 0.9f, 1});

    // Buttons with labels: each label overlaps only its own button, so the buttons go in one
    // call and the labels in another.
    begin();
    for (int i = 0; i < 5; ++i) {
        ui().drawRect({10.0f + i * 60.0f, 10, 50, 30}, button);
        ui().drawText("Go", {15.0f + i * 60.0f, 14}, text);
    }
    finish();
    EXPECT_EQ(ui().stats().batches, 2);

    // A panel drawn over a label must stay over it: it cannot join the earlier panels' call.
    begin();
    ui().drawRect({10, 10, 100, 40}, button);
    ui().drawText("Hidden", {12, 14}, text);
    ui().drawRect({10, 10, 100, 40}, solid({0.9f, 0.1f, 0.1f, 1}));
    const platform::Image covered = finish();
    EXPECT_EQ(ui().stats().batches, 3);
    EXPECT_EQ(inkIn(covered, {10, 10, 100, 40}), 100 * 40);
    for (int x = 10; x < 110; x += 3) {
        ASSERT_TRUE(near(covered.pixel(x, 30), {0.9f, 0.1f, 0.1f}, 1)) << "text shows through at x " << x;
    }

    // Another texture or another clip needs a call of its own.
    begin();
    ui().drawRect({0, 0, 8, 8}, button);
    ui().drawImage(*picture.object, {0, 80, 8, 8});
    ui().pushClip({0, 0, 50, 50});
    ui().drawRect({20, 100, 8, 8}, button);
    ui().popClip();
    finish();
    EXPECT_EQ(ui().stats().batches, 3);
}

}  // namespace
