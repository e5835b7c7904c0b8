#pragma once
// What input looks like within one frame: touches with their phase, the primary mouse button,
// the pointer's movement, eased key axes, held and released keys, the gamepad, and the screen
// size. It is built once at the start of each frame from the raw events of the frame before and
// stays constant for the frame. Every position here is in window pixels with the origin at the
// top-left, y down, as windows report them and the UI lays out; the Input facade turns them into
// the bottom-left convention game code reads.

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/gamepad.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended };

/// A finger (or the mouse) in one frame.
struct TouchPoint {
    int64_t id = 0;                 ///< stable while the finger is down; the mouse is id 0
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};       ///< pixels, origin top-left, y down
    glm::vec2 deltaPosition{0.0f};  ///< pixels moved since the previous frame (y > 0 is down)
};

/// One raw event as a window or the driver reports it, queued for the next frame.
struct RawInput {
    enum class Kind {
        PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Wheel, PadButtonDown, PadButtonUp, PadAxis
    };
    Kind kind;
    int64_t pointer = 0;  ///< 0 for the mouse, finger ids otherwise
    glm::vec2 at{0.0f};   ///< pointer position: pixels, origin top-left, y down
    /// Key: lower-case key name ("left", "a", "space", "escape", ...). Pad: SDL's name of the
    /// button or axis ("a", "leftx"; see gamepad.h); an unknown pad name changes nothing.
    std::string name;
    /// Wheel: notches, positive away from the user. PadAxis: the axis' position, clamped to its
    /// range (-1..1 for a stick, 0..1 for a trigger; not a number reads as 0).
    float value = 0.0f;
};

struct InputState {
    std::vector<TouchPoint> touches;  ///< ordered by id
    bool mouseButton = false;         ///< primary button held (or any touch down)
    glm::vec2 mousePosition{0.0f};    ///< the primary pointer's last position (origin top-left)
    glm::vec2 mouseDelta{0.0f};       ///< pixels the primary pointer moved this frame (y > 0 down)
    float scrollWheel = 0.0f;         ///< the "Mouse ScrollWheel" axis: 0.1 a notch this frame
    float horizontal = 0.0f, vertical = 0.0f;  ///< -1..1, eased towards the held keys
    std::set<std::string, std::less<>> keysHeld;
    std::set<std::string, std::less<>> keysReleased;  ///< released this frame
    std::array<float, kPadAxisCount> padAxes{};       ///< by PadAxis, in each axis' range
    std::array<bool, kPadButtonCount> padButtons{};   ///< by PadButton, true while held
    glm::ivec2 screen{1280, 720};
    bool cursorLocked = false;
    bool cursorVisible = true;

    float padAxis(PadAxis a) const { return padAxes[size_t(a)]; }
    bool padButton(PadButton b) const { return padButtons[size_t(b)]; }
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
    void applyPad(const RawInput& e);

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
