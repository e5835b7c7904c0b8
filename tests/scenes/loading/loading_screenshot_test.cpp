// The loading screen drawn offscreen at 16:9, 4:3 and 21:9: the bar and the tap-to-start pill
// keep their place at the centre and stay whole on the narrowest screen. With CARPARK_SHOT_DIR
// set, the pictures are written there (loading-WxH-bar.png, loading-WxH-tap.png).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/game_app.h"

namespace {

using namespace platform;

bool orange(glm::u8vec4 p) { return p.r > 200 && p.g > 100 && p.b < 90; }
bool green(glm::u8vec4 p) { return p.g > p.r + 40 && p.g > p.b + 20; }

void keep(const Image& picture, const std::string& name) {
    if (const char* dir = std::getenv("CARPARK_SHOT_DIR")) writePng(picture, std::filesystem::path(dir) / name);
}

TEST(LoadingScreenshot, TheBarAndTheTapStayWholeAndCentredFromFourThirdsToTwentyOneNinths) {
    // The three screens share one data folder: the later starts run on the saves of the first.
    const TempFolder dir("loading-shot");
    for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(960, 720), glm::ivec2(1680, 720)}) {
        const std::string tag = std::to_string(size.x) + "x" + std::to_string(size.y);
        SCOPED_TRACE(tag);
        platform::testing::TestAppOptions o = platform::testing::gameScenes();
        o.size = size;
        o.dataDir = dir.path();
        platform::testing::TestApp app(o);
        app.host().start();
        // Canvas units are 1/1080 of the height; the bar and the pill sit below the centre.
        const float unit = float(size.y) / 1080.0f;
        const int cx = size.x / 2;
        app.frames(90);
        auto bar = app.runtime().renderOneFrame(app.engine(), 1.0 / 60);
        ASSERT_TRUE(bar) << "no offscreen GL context; see the log";
        ASSERT_EQ(bar->width, size.x);
        keep(*bar, "loading-" + tag + "-bar.png");
        // The work is done by now: the bar is full from one end of the track to the other.
        const int barY = int(float(size.y) / 2 + 180 * unit);
        for (int dx : {-480, 0, 480}) EXPECT_TRUE(orange(bar->pixel(cx + int(float(dx) * unit), barY))) << dx;

        app.frames(20 * 60);
        auto tap = app.runtime().renderOneFrame(app.engine(), 1.0 / 60);
        ASSERT_TRUE(tap);
        keep(*tap, "loading-" + tag + "-tap.png");
        const int pillY = int(float(size.y) / 2 + 170 * unit);
        // Below the words, from near one round end to near the other.
        for (int dx : {-320, 0, 320}) EXPECT_TRUE(green(tap->pixel(cx + int(float(dx) * unit), pillY + int(45 * unit)))) << dx;
        EXPECT_FALSE(orange(tap->pixel(cx, barY))) << "the bar makes way for the tap";
    }
}

}  // namespace
