#pragma once
// What input looks like within one frame: touches with their phase, the primary mouse button,
// named axes, keys released this frame, and the screen size. It is built once at the start of
// each frame from the raw events of the frame before and stays constant for the frame.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int64_t id = 0;                 ///< stable while the finger is down; the mouse is id 0
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};       ///< screen pixels, origin bottom-left, y up
    glm::vec2 deltaPosition{0.0f};  ///< pixels moved since the previous frame
};

/// One raw event as a window or the driver reports it (screen pixels, origin top-left).
struct RawInput {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Wheel };
    Kind kind;
    int64_t pointer = 0;  ///< 0 for the mouse, finger ids otherwise
    glm::vec2 at{0.0f};
    std::string key;      ///< lower-case key name: "left", "a", "space", "escape", ...
    float wheel = 0.0f;   ///< notches, positive away from the user
};

struct InputState {
    std::vector<Touch> touches;
    bool mouseButton = false;        ///< primary button held (or any touch down)
    glm::vec2 mousePosition{0.0f};   ///< pixels, origin bottom-left
    float mouseX = 0.0f, mouseY = 0.0f, scrollWheel = 0.0f;
    float horizontal = 0.0f, vertical = 0.0f;  ///< -1..1, eased towards the held keys
    std::set<std::string> keysHeld;
    std::set<std::string> keysReleased;
    /// A gamepad's driving axes: left stick x for steering (-1..1), triggers for gas and brake
    /// (0..1 each), the south face button for the handbrake.
    float padSteer = 0.0f, padGas = 0.0f, padBrake = 0.0f;
    bool padHandbrake = false;
    glm::ivec2 screen{1280, 720};
    bool cursorLocked = false;
    bool cursorVisible = true;
};

/// Turns the raw events of a frame into the next frame's InputState.
class InputCollector {
public:
    void push(const RawInput& e) { pending_.push_back(e); }
    void setScreenSize(glm::ivec2 size) { state_.screen = size; }
    /// Builds the state for a frame of `dt` real seconds from everything pushed since the last call.
    const InputState& sample(double dt);
    const InputState& state() const { return state_; }
    InputState& mutableState() { return state_; }

private:
    std::vector<RawInput> pending_;
    InputState state_;
    struct Down {
        int64_t id;
        glm::vec2 at, last;
        bool began;
    };
    std::vector<Down> down_;
};

}  // namespace platform
