// The demo scene rendered offscreen with no X server: a few pixels of the picture, with tolerance.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/host/app_host.h"
#include "platform/host/runtime.h"
#include "scenes/game_scenes.h"

namespace {

using namespace platform;

struct PixelCase {
    const char* what;
    int x, y;
    glm::ivec3 rgb;
};

TEST(DemoScreenshot, ShowsSkyLitFacesAndTheButton) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string tmpl = (std::filesystem::temp_directory_path() / "demo-shot-XXXXXX").string();
    std::filesystem::path dir = mkdtemp(tmpl.data());
    {
        HostOptions o;
        o.dataDir = dir;
        o.firstScene = "Demo";
        o.echoLog = false;
        std::unique_ptr<Runtime> runtime;
        scenes::registerClasses();
        AppHost host(o, [&](Engine& e) {
            runtime->install(e);
            scenes::registerScenes(e);
        });
        RuntimeOptions ro;
        ro.assetsDir = Runtime::defaultAssetsDir();
        ro.audioDevice = false;
        runtime = std::make_unique<Runtime>(host.log(), ro);
        host.start();
        for (int i = 0; i < 5; ++i) host.engine().runFrame(1.0 / 60);
        auto picture = runtime->renderOneFrame(host.engine(), 1.0 / 60);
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
        host.stop();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
