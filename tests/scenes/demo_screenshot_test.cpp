// The demo scene rendered offscreen with no X server: a few pixels of the picture, with tolerance.

#include <gtest/gtest.h>

#include "support/game_app.h"

namespace {

using namespace platform;

struct PixelCase {
    const char* what;
    int x, y;
    glm::ivec3 rgb;
};

TEST(DemoScreenshot, ShowsSkyLitFacesAndTheButton) {
    platform::testing::TestApp app(platform::testing::gameScenes("Demo"));
    app.host().start();
    app.frames(5);
    auto picture = app.runtime().renderOneFrame(app.engine(), 1.0 / 60);
    ASSERT_TRUE(picture) << "no offscreen GL context; see the log";
    ASSERT_EQ(picture->width, 1280);
    ASSERT_EQ(picture->height, 720);
    for (const PixelCase& c : {PixelCase{"sky", 640, 8, {198, 219, 237}},
                               PixelCase{"the car's lit top", 500, 275, {226, 52, 48}},
                               PixelCase{"the car's shaded side", 620, 335, {87, 20, 19}},
                               PixelCase{"the green button", 140, 212, {33, 159, 76}},
                               PixelCase{"the blue pause button", 1213, 60, {41, 121, 225}}}) {
        glm::u8vec4 p = picture->pixel(c.x, c.y);
        // Small tolerance: the software renderer is exact run to run, drivers differ a little.
        EXPECT_NEAR(p.r, c.rgb.r, 6) << c.what;
        EXPECT_NEAR(p.g, c.rgb.g, 6) << c.what;
        EXPECT_NEAR(p.b, c.rgb.b, 6) << c.what;
    }
}

}  // namespace
