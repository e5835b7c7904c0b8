// The stand-alone colour picker on an engine with input and the UI: where it sits, the colour it
// picks under a held pointer (rows counted from the picture's bottom, wrapped round), and that
// switched off it neither draws nor picks.

#include <gtest/gtest.h>

#include "menu/ColorPicker.h"
#include "menu/register_menu.h"
#include "platform/ui/ui_module.h"

using namespace platform;

namespace {

struct PickerFixture : ::testing::Test {
    Log log{false};
    Engine engine{log};
    std::shared_ptr<InputModule> input = std::make_shared<InputModule>();
    std::shared_ptr<UiModule> ui = std::make_shared<UiModule>(*input);
    ColorPicker* picker = nullptr;

    /// A 100 x 200 picture whose pixels name their place: red = column, green = row from the bottom.
    static std::shared_ptr<const Image> picture() {
        auto img = std::make_shared<Image>(Image::filled(100, 200, {}));
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 100; ++x) img->setPixel(x, y, {uint8_t(x), uint8_t(199 - y), 7, 255});
        return img;
    }
    void start(bool show) {
        registerMenu();
        engine.setService<InputModule>(input);
        engine.setService<UiModule>(ui);
        engine.addModule(*input);
        engine.addModule(*ui);
        input->setScreenSize({1280, 720});
        engine.registerScene("picker", [&](Engine& e) {
            picker = &e.createObject("Picker").addComponent<ColorPicker>();
            picker->showPicker = show;
            picker->colorPicker = picture();
        });
        engine.startFirstScene("picker");
        engine.runFrame(1.0 / 60);
    }
    /// Holds the pointer down at `at` (pixels, origin top-left) for a frame; it stays down.
    void hold(glm::vec2 at) {
        input->push({down_ ? RawInput::Kind::PointerMove : RawInput::Kind::PointerDown, 0, at, "", 0});
        down_ = true;
        engine.runFrame(1.0 / 60);
    }

private:
    bool down_ = false;
};

TEST_F(PickerFixture, SitsAtTheRightEdgeAndPicksThePixelUnderTheHeldPointer) {
    start(true);
    EXPECT_EQ(picker->textureWidth, 100);
    EXPECT_EQ(picker->textureHeight, 200);
    EXPECT_EQ(picker->positionLeft, 1180);
    EXPECT_EQ(picker->positionTop, 470);
    ASSERT_EQ(ui->immediateButtons().size(), 1u);
    EXPECT_FALSE(picker->clickDown);
    struct Case {
        glm::vec2 at;            // top-left pixels
        int column, fromBottom;  // the pixel it picks
    };
    // Pointer y from the bottom minus 250 is negative over the whole picture: the row wraps round
    // to the one under the pointer.
    for (const Case& c : {Case{{1190, 480}, 10, 190}, Case{{1279, 669}, 99, 1}, Case{{1180, 570}, 0, 100}}) {
        SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.fromBottom));
        hold(c.at);
        const glm::vec4 expected = glm::vec4(float(c.column), float(c.fromBottom), 7, 255) / 255.0f;
        EXPECT_TRUE(picker->clickDown);
        EXPECT_EQ(picker->setColor, expected);
        EXPECT_EQ(picker->lastSetColor, expected);
    }
}

TEST_F(PickerFixture, SwitchedOffItDrawsNothingAndPicksNothing) {
    start(false);
    hold({1190, 480});
    EXPECT_TRUE(ui->immediateButtons().empty());
    EXPECT_FALSE(picker->clickDown);
    EXPECT_EQ(picker->setColor, glm::vec4(0.0f));
    EXPECT_EQ(picker->lastSetColor, glm::vec4(0.0f));
}

}  // namespace
