#pragma once
// Input as game code reads it (Input::touchCount(), Input::GetAxis("Mouse X"), Screen::width()),
// and the frame module that turns the frame's raw events into the frame's input state. Windows
// and the driver push raw events; nothing here knows about SDL.
//
// Pixels: windows, the input state and the UI share one convention (origin top-left, y down).
// The facade below is the one place that converts, to the convention game code reads: origin
// bottom-left, y up, and a "Mouse Y" axis that grows as the pointer moves up.

#include <string_view>

#include "platform/core/engine.h"
#include "platform/input/input_state.h"

namespace platform {

class InputModule : public FrameModule {
public:
    FrameLayer layer() const override { return FrameLayer::Input; }
    /// Raw events for the next frame (window events, driver commands).
    void push(const RawInput& e) { collector_.push(e); }
    void setScreenSize(glm::ivec2 size) { collector_.setScreenSize(size); }
    const InputState& state() const { return collector_.state(); }
    InputState& mutableState() { return collector_.mutableState(); }
    void sampleInput(Engine& engine) override { collector_.sample(engine.unscaledDeltaTime()); }

private:
    InputCollector collector_;
};

/// A touch as game code reads it.
struct Touch {
    int64_t id = 0;                 ///< stable while the finger is down; the mouse is id 0
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};       ///< screen pixels, origin bottom-left, y up
    glm::vec2 deltaPosition{0.0f};  ///< pixels moved since the previous frame (y > 0 is up)
};

/// `point` (window pixels, origin top-left) on a screen `screenHeight` pixels tall, in game
/// code's convention (origin bottom-left, y up).
inline glm::vec2 toBottomLeft(glm::vec2 point, int screenHeight) {
    return {point.x, float(screenHeight) - point.y};
}
/// `touch` in game code's convention (positions as toBottomLeft, movement with y up).
Touch toGameTouch(const TouchPoint& touch, int screenHeight);

/// Input as game code reads it. In a run without an input module (a test without one) every
/// read sees no touches, keys or axes and the default screen size; the first read logs that once.
struct Input {
    /// The frame's input state, or an empty one when the run has no input module.
    static const InputState& state();
    static int touchCount() { return int(state().touches.size()); }
    /// Touch `index` in [0, touchCount()), ordered by id.
    static Touch GetTouch(int index) { return toGameTouch(state().touches.at(size_t(index)), state().screen.y); }
    /// Button 0 is the primary button (a touch counts as it).
    static bool GetMouseButton(int button) { return button == 0 && state().mouseButton; }
    /// The pointer's last position, pixels from the bottom-left.
    static glm::vec2 mousePosition() { return toBottomLeft(state().mousePosition, state().screen.y); }
    /// "Mouse X", "Mouse Y" (0.1 a pixel moved this frame, > 0 right and up), "Mouse ScrollWheel"
    /// (0.1 a notch), "Horizontal", "Vertical" (-1..1 from the arrow and WASD keys); 0 for other names.
    static float GetAxis(std::string_view name);
    /// The key was released this frame ("space", "escape", "a", ...).
    static bool GetKeyUp(std::string_view key) { return state().keysReleased.count(key) != 0; }
    static bool GetKey(std::string_view key) { return state().keysHeld.count(key) != 0; }
};

struct Screen {
    static int width() { return Input::state().screen.x; }
    static int height() { return Input::state().screen.y; }
    /// Without an input module these do nothing.
    static void lockCursor(bool locked);
    static void showCursor(bool visible);
};

}  // namespace platform
