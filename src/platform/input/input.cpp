#include "input.h"

namespace platform {

float Input::GetAxis(std::string_view name) {
    const InputState& s = state();
    if (name == "Mouse X") return s.mouseX;
    if (name == "Mouse Y") return s.mouseY;
    if (name == "Mouse ScrollWheel") return s.scrollWheel;
    if (name == "Horizontal") return s.horizontal;
    if (name == "Vertical") return s.vertical;
    return 0.0f;
}

}  // namespace platform
