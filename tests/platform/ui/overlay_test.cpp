// The overlay layer above the game's UI: while an element shows, touches in its hit region go to
// it and never reach the UI beneath; hidden, it takes nothing.

#include <gtest/gtest.h>

#include "platform/ui/overlay.h"
#include "platform/ui/ui_module.h"

namespace platform {
namespace {

/// A creative with a close button's worth of screen: the right half.
struct Creative : OverlayElement {
    bool visible = true;
    std::vector<TouchPhase> touches;
    bool shown() const override { return visible; }
    UiRect hitRegion(glm::ivec2 screen) const override { return {{screen.x / 2.0f, 0.0f}, glm::vec2(screen)}; }
    void touch(const TouchPoint& t) override { touches.push_back(t.phase); }
};

struct OverlayFixture : ::testing::Test {
    Log log{false};
    Engine engine{log};
    std::shared_ptr<InputModule> input = std::make_shared<InputModule>();
    std::shared_ptr<UiModule> ui = std::make_shared<UiModule>(*input);
    std::shared_ptr<OverlayModule> overlay = std::make_shared<OverlayModule>(*input);
    Creative creative;
    int clicks = 0;

    void SetUp() override {
        engine.setService<InputModule>(input);
        engine.setService<UiModule>(ui);
        engine.setService<OverlayModule>(overlay);
        // Added in reverse: the layers still put input first and the overlay last.
        engine.addModule(*overlay);
        engine.addModule(*ui);
        engine.addModule(*input);
        input->setScreenSize({1920, 1080});
        engine.registerScene("ui", [&](Engine& e) {
            GameObject& canvas = e.createObject("Canvas");
            canvas.addComponent<Canvas>();
            GameObject& button = canvas.createChild("FullScreenButton");
            button.addComponent<RectTransform>().place({0.5f, 0.5f}, {1920, 1080}, {0, 0});
            button.addComponent<ImageView>();
            button.addComponent<Button>().addListener([this] { ++clicks; });
        });
        engine.startFirstScene("ui");
        overlay->add(creative);
    }
    void tap(glm::vec2 at) {
        input->push({RawInput::Kind::PointerDown, 0, at, "", 0});
        engine.runFrame(1.0 / 60);
        input->push({RawInput::Kind::PointerUp, 0, at, "", 0});
        engine.runFrame(1.0 / 60);
        engine.runFrame(1.0 / 60);
    }
};

TEST_F(OverlayFixture, AShownElementTakesTheTouchesInItsRegionAndTheUiGetsTheRest) {
    tap({1500, 500});  // on the creative
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(creative.touches, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
    EXPECT_TRUE(ui->isOverUi(engine, {1500, 500}));
    tap({400, 500});  // beside it: the game's button
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(creative.touches.size(), 2u);
}

TEST_F(OverlayFixture, HiddenOrRemovedElementsLetTouchesThrough) {
    creative.visible = false;
    tap({1500, 500});
    EXPECT_EQ(clicks, 1);
    creative.visible = true;
    tap({1500, 500});
    EXPECT_EQ(clicks, 1);
    overlay->remove(creative);
    tap({1500, 500});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(creative.touches.size(), 2u);  // only the tap while it showed
}

}  // namespace
}  // namespace platform
