/*
 * Answers game code's input reads from the input module's state, flipping y on the way, and falls
 * back to an empty state when there is no module.
 */
#include "input.h"

namespace platform {

namespace {
// Unity-like feel: the pointer axes are the pixels moved times 0.1.
constexpr float kPointerAxisScale = 0.1f;

InputModule* module() { return Engine::current().serviceFor<InputModule>("input module"); }
}  // namespace

// Positions flip around the screen height, movement only changes sign: at height 1080, y 100
// becomes 980 and a move of 5 down becomes -5.
Touch toGameTouch(const TouchPoint& touch, int screenHeight) {
    return {touch.id, touch.phase, toBottomLeft(touch.position, screenHeight),
            {touch.deltaPosition.x, -touch.deltaPosition.y}};
}

const InputState& Input::state() {
    // Static, so the returned reference stays valid after the call.
    static const InputState kNone{};
    InputModule* m = module();
    return m ? m->state() : kNone;
}

void Screen::lockCursor(bool locked) {
    // Sampling leaves the cursor flags alone, so the value holds until the next call.
    if (InputModule* m = module()) m->mutableState().cursorLocked = locked;
}

void Screen::showCursor(bool visible) {
    if (InputModule* m = module()) m->mutableState().cursorVisible = visible;
}

float Input::GetAxis(std::string_view name) {
    const InputState& s = state();
    if (name == "Mouse X") return s.mouseDelta.x * kPointerAxisScale;
    if (name == "Mouse Y") return -s.mouseDelta.y * kPointerAxisScale;
    if (name == "Mouse ScrollWheel") return s.scrollWheel;
    if (name == "Horizontal") return s.horizontal;
    if (name == "Vertical") return s.vertical;
    return 0.0f;
}

}  // namespace platform
