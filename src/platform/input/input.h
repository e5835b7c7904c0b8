#pragma once
// Input as game code reads it (Input::touchCount(), Input::GetAxis("Mouse X"), Screen::width()),
// and the frame module that turns the frame's raw events into the frame's input state. Windows
// and the driver push raw events; nothing here knows about SDL.

#include <string_view>

#include "platform/core/engine.h"
#include "platform/input/input_state.h"

namespace platform {

class InputModule : public FrameModule {
public:
    /// Raw events for the next frame (window events, driver commands).
    void push(const RawInput& e) { collector_.push(e); }
    void setScreenSize(glm::ivec2 size) { collector_.setScreenSize(size); }
    const InputState& state() const { return collector_.state(); }
    InputState& mutableState() { return collector_.mutableState(); }
    void sampleInput(Engine& engine) override { collector_.sample(engine.unscaledDeltaTime()); }

    /// The running engine's input module (each app start installs one).
    static InputModule& current() { return *Engine::current().service<InputModule>(); }

private:
    InputCollector collector_;
};

struct Input {
    static const InputState& state() { return InputModule::current().state(); }
    static int touchCount() { return int(state().touches.size()); }
    /// Touch `index` in [0, touchCount()), ordered by id.
    static Touch GetTouch(int index) { return state().touches.at(size_t(index)); }
    /// Button 0 is the primary button (a touch counts as it).
    static bool GetMouseButton(int button) { return button == 0 && state().mouseButton; }
    static glm::vec2 mousePosition() { return state().mousePosition; }
    /// "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Horizontal", "Vertical"; 0 for other names.
    static float GetAxis(std::string_view name);
    /// The key was released this frame ("space", "escape", "a", ...).
    static bool GetKeyUp(std::string_view key) { return state().keysReleased.count(std::string(key)) != 0; }
    static bool GetKey(std::string_view key) { return state().keysHeld.count(std::string(key)) != 0; }
};

struct Screen {
    static int width() { return Input::state().screen.x; }
    static int height() { return Input::state().screen.y; }
    static void lockCursor(bool locked) { InputModule::current().mutableState().cursorLocked = locked; }
    static void showCursor(bool visible) { InputModule::current().mutableState().cursorVisible = visible; }
};

}  // namespace platform
