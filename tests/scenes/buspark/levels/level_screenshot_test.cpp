// Each shipped level rendered offscreen from behind the spawned car, written as a PNG for a
// person to look at (CARPARK_SHOT_DIR, else the system's temp folder): the picture must show
// more than a few colours, i.e. the level was drawn.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "content/levels/level_files.h"
#include "content/levels/level_footprints.h"
#include "content/levels/level_loader.h"
#include "platform/render/image.h"
#include "platform/render/scene_render.h"
#include "content/vehicles/vehicle_presets.h"
#include "scenes/buspark/levels/level_builder.h"
#include "scenes/game_scenes.h"
#include "scenes/kit/car_model.h"
#include "support/test_app.h"

namespace scenes::testing {
namespace {

using namespace platform;

std::filesystem::path shotDir() {
    const char* dir = std::getenv("CARPARK_SHOT_DIR");
    std::filesystem::path p = dir ? dir : std::filesystem::temp_directory_path() / "carpark-level-shots";
    std::filesystem::create_directories(p);
    return p;
}

void buildShot(Engine& e, const LevelData& level) {
    scenes::registerClasses();
    e.createObject("Lighting").addComponent<SceneLighting>();
    GameObject& root = e.createObject("Level");
    root.setActive(false);
    GameObject& spawn = e.createObject("Spawn");
    buildLevel(e, level, root, spawn);
    root.setActive(true);
    e.instantiate(carTemplate("Car", content::hatchbackSettings(), CarLook{}), spawn.transform().position(), spawn.transform().rotation());
    // The start view: above and behind the car, looking down the way it faces.
    const glm::vec2 h = headingOf(level.spawn.yaw);
    const glm::vec3 at = spawn.transform().position(), ahead{h.x, 0, h.y};  // on a deck, at its top
    GameObject& cam = e.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<SceneCamera>().fieldOfView = 55;
    cam.transform().setPosition(at - ahead * 9.0f + glm::vec3(0, 6.5f, 0));
    cam.transform().lookAt(at + ahead * 10.0f, {0, 1, 0});
}

class LevelShot : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelShot, StartViewIsDrawn) {
    std::vector<std::string> errors;
    auto level = loadLevel(levelsDir() / (GetParam() + ".lvl"), errors);
    ASSERT_TRUE(level) << errors.front();
    platform::testing::TestAppOptions o;
    o.firstScene = "LevelShot";
    o.scenes = [&](Engine& e) { e.registerScene("LevelShot", [&](Engine& en) { buildShot(en, *level); }); };
    platform::testing::TestApp app(o);
    app.host().start();
    app.frames(30);
    auto picture = app.runtime().renderOneFrame(app.engine(), 1.0 / 60);
    ASSERT_TRUE(picture) << "no offscreen GL context; see the log";
    const auto file = shotDir() / (GetParam() + ".png");
    writePng(*picture, file);
    std::printf("[level] %s start view: %s\n", GetParam().c_str(), file.c_str());
    std::set<uint32_t> colours;
    for (int y = 0; y < picture->height; y += 8)
        for (int x = 0; x < picture->width; x += 8) {
            glm::u8vec4 p = picture->pixel(x, y);
            colours.insert(uint32_t(p.r >> 4) << 8 | uint32_t(p.g >> 4) << 4 | uint32_t(p.b >> 4));
        }
    EXPECT_GT(colours.size(), 40u);
}

INSTANTIATE_TEST_SUITE_P(Assets, LevelShot, ::testing::ValuesIn(assetLevelNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace scenes::testing
