#pragma once
// A stand-alone colour picker: a picture drawn at the right edge of the screen, its top 250
// pixels above the bottom, as a press-and-hold button; while it is held, the colour of the
// picture's pixel under the pointer becomes the picked colour. Nothing else reads the colour.

#include <cstdint>
#include <memory>

#include <glm/vec4.hpp>

#include "platform/core/behaviour.h"
#include "platform/render/image.h"

class ColorPicker : public platform::Behaviour {
public:
    using Picture = std::shared_ptr<const platform::Image>;

    /// Draw the picker (scene data); off, it draws nothing and picks nothing.
    bool showPicker = false;
    /// The last colour picked (red, green, blue, alpha, 0..1 each).
    glm::vec4 setColor{0.0f}, lastSetColor{0.0f};
    /// The picture to pick from (scene data).
    Picture colorPicker;
    /// The picker has been held at least once.
    bool clickDown = false;
    /// The picture drawn.
    Picture displayPicker;
    /// Where the picture is drawn: screen pixels from the left and from the top.
    int32_t positionLeft = 0, positionTop = 0;
    /// The picture's size in pixels.
    int32_t textureWidth = 0, textureHeight = 0;

protected:
    void onCreate() override;
    void onGui() override;
};
