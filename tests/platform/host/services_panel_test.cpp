// The testers' services panel: F2 or a one-second press on the version text opens and closes
// it, a short press does nothing, and its sections are read afresh each time.

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/host/services_panel.h"
#include "platform/input/input.h"
#include "platform/ui/overlay.h"

using namespace platform;

namespace {

// Drives the services panel with made-up pointer and key events, stepping the engine by hand so
// that a press lasts an exact number of frames. Input, panel and overlay share one engine, and the
// registered section builds its line from `queued` whenever it is asked. The steps of the opening
// test depend on their order, because the panel stays as the step before left it.
struct PanelRig : ::testing::Test {
    Log log{false};
    Engine engine{log};
    InputModule input;
    OverlayModule overlay{input};
    ServicesPanel panel{input, "version 1.0"};
    int queued = 3;

    void SetUp() override {
        engine.addModule(input);
        engine.addModule(panel);
        engine.addModule(overlay);
        input.setScreenSize({1280, 720});
        overlay.add(panel);
        panel.addSection(
            {"Analytics", [this] { return std::vector<std::string>{"queue: " + std::to_string(queued)}; }});
        engine.registerScene("empty", [](Engine&) {});
        engine.startFirstScene("empty");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0 / 60);
    }
    /// Holds the pointer at `at` for `seconds` of real time, then lets go.
    void hold(glm::vec2 at, double seconds) {
        input.push({RawInput::Kind::PointerDown, 0, at, "", 0});
        // At 60 frames a second, 0.3 s becomes 19 frames and 1.2 s becomes 73; the added frame
        // makes up for the cut to a whole number.
        frames(int(seconds * 60) + 1);
        input.push({RawInput::Kind::PointerUp, 0, at, "", 0});
        frames(2);
    }
};

TEST_F(PanelRig, OpensAndClosesWithTheKeyOrALongPressOnTheVersionText) {
    // Both points depend on the 1280 x 720 screen set up by the fixture; `elsewhere` is its
    // centre.
    const glm::vec2 version{20, 710}, elsewhere{640, 360};
    struct Step {
        const char* what;
        std::function<void()> act;
        bool open;
    } steps[] = {
        {"a short press", [&] { hold(version, 0.3); }, false},
        {"a long press elsewhere", [&] { hold(elsewhere, 1.5); }, false},
        {"a long press on the version", [&] { hold(version, 1.2); }, true},
        {"a long press on the open box",
         [&] {
             // The panel is open by now, and even three seconds on it must not close it.
             hold({20, 50}, 3.0);
         },
         true},
        {"the key",
         [&] {
             input.push({RawInput::Kind::KeyDown, 0, {}, "f2", 0});
             frames(1);
             input.push({RawInput::Kind::KeyUp, 0, {}, "f2", 0});
             frames(1);
         },
         false},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(panel.open(), s.open) << s.what;
    }
}

TEST_F(PanelRig, ShowsEachSectionAsItIsNow) {
    EXPECT_EQ(panel.text(), (std::vector<std::string>{"Analytics", "  queue: 3"}));
    // Only the variable changes; the section is not registered again.
    queued = 0;
    EXPECT_EQ(panel.text(), (std::vector<std::string>{"Analytics", "  queue: 0"}));
}

}  // namespace
