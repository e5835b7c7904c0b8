// What scene data and the driver rely on: every prop class under its name with its fields and
// operations, wired calls reaching the code; and the timed return to the menu.

#include "play/AAA.h"
#include "props_fixture.h"

namespace platform::testing {
namespace {

struct ClassCase {
    const char* name;
    std::vector<std::string> fields;
    std::vector<std::string> ops;
};

class PropClasses : public ::testing::TestWithParam<ClassCase> {};

TEST_P(PropClasses, AreRegisteredWithTheirFieldsAndOperations) {
    registerPlay();
    registerPlay();  // a second call changes nothing
    const ClassCase& c = GetParam();
    const ClassInfo* info = ClassRegistry::global().find(std::string(c.name));
    ASSERT_NE(info, nullptr) << c.name;
    for (const std::string& f : c.fields) EXPECT_NE(info->field(f), nullptr) << c.name << "." << f;
    for (const std::string& o : c.ops) EXPECT_NE(info->op(o), nullptr) << c.name << "." << o;
    EXPECT_EQ(info->fields.size(), c.fields.size()) << c.name;
    EXPECT_EQ(info->ops.size(), c.ops.size()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Props, PropClasses,
    ::testing::Values(ClassCase{"lifter", {"liftAnimator"}, {}},
                      ClassCase{"ontrigger", {"animator"}, {}},
                      ClassCase{"animationScript", {"animator"}, {"animationRun", "UnChild", "CameraOff"}},
                      ClassCase{"forcescript", {"thrust", "rb"}, {}},
                      ClassCase{"BoxColliderOffset", {"boxColliderOffset"}, {"ResetPositions"}},
                      ClassCase{"Move", {}, {}},
                      ClassCase{"TrafficLightsControl1", {"red", "yellow", "green", "timer1"}, {}},
                      ClassCase{"ColorLerp", {"meshRenderer", "lerpTime", "colorIndex", "time"}, {}},
                      ClassCase{"AAA", {}, {"Up"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropWorld, TheMenuReturnLoadsTheMainMenuThreeSecondsAfterItsSceneStarts) {
    t.engine.registerScene("Main Menu", [](Engine& e) { e.createObject("Menu"); });
    level([](Engine& e) { e.createObject("Timer").addComponent<AAA>(); });
    frames(1);  // the start: Up() is due 3 s from here
    frames(framesIn(3.0) - 1);
    EXPECT_EQ(t.engine.activeSceneName(), "level");
    frames(1);  // Up() requests the load ...
    EXPECT_EQ(t.engine.activeSceneName(), "level");
    frames(1);  // ... which happens at the start of the next frame
    EXPECT_EQ(t.engine.activeSceneName(), "Main Menu");
}

TEST_F(PropWorld, AWiredCallReachesTheOperationByName) {
    t.engine.registerScene("Main Menu", [](Engine& e) { e.createObject("Menu"); });
    AAA* timer = nullptr;
    level([&](Engine& e) { timer = &e.createObject("Timer").addComponent<AAA>(); });
    frames(1);
    OpCall{timer, "Up", {}}();
    frames(1);
    EXPECT_EQ(t.engine.activeSceneName(), "Main Menu");
}

}  // namespace
}  // namespace platform::testing
