#include "menu/ColorPicker.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/ui_module.h"

using namespace platform;

namespace {
/// How far the picture's top sits above the bottom of the screen, pixels.
constexpr int kTopAboveBottom = 250;
}  // namespace

void ColorPicker::onCreate() {
    if (!colorPicker || !colorPicker->valid()) Debug::LogError("ColorPicker: no picture to pick colours from");
    displayPicker = colorPicker;
    textureWidth = displayPicker ? displayPicker->width : 0;
    textureHeight = displayPicker ? displayPicker->height : 0;
}

void ColorPicker::onGui() {
    positionLeft = Screen::width() - textureWidth;
    positionTop = Screen::height() - kTopAboveBottom;
    if (!showPicker || !displayPicker || !displayPicker->valid()) return;
    const UiRect at{{float(positionLeft), float(positionTop)},
                    {float(positionLeft + textureWidth), float(positionTop + textureHeight)}};
    if (!Gui::RepeatButton(at, displayPicker)) return;
    clickDown = true;
    // The pointer counts from the bottom left; the picture's rows from its bottom edge, so the
    // row under the pointer is pointer y - 250, wrapped round by the picture's repeat addressing.
    const glm::vec2 pointer = Input::mousePosition();
    const int x = int(pointer.x) - positionLeft;
    const int y = int(pointer.y) + positionTop - Screen::height();
    const glm::u8vec4 p = colorPicker->pixelRepeat(x, y);
    setColor = lastSetColor = glm::vec4(p) / 255.0f;
}
