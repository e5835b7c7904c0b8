/*
 * Folds the raw events queued since the last frame into one input state. sample() resets the
 * per-frame values, applies the events in order, then builds touches, mouse movement and keyboard
 * axes from what is left. down_ remembers the pressed pointers between frames, while held keys,
 * pad values and eased axes live on in state_. Pointer events that would hide a short tap go back
 * to pending_ for the next sample.
 */
#include "input_state.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Unity-like feel: a wheel notch is 0.1, and the keyboard axes move towards their target at 3
// units a second (snapping through zero on a reversal).
constexpr float kWheelAxisScale = 0.1f;
// At 60 frames a second a step is 0.05, so an axis takes 20 frames from 0 to 1.
constexpr float kAxisRate = 3.0f;

// Going from 0.4 to a target of -1 with step 0.05 drops to 0 first and returns -0.05. The min and
// max stop the value from overshooting the target.
float ease(float value, float target, float step) {
    if (target != 0.0f && value != 0.0f && (target > 0) != (value > 0)) value = 0.0f;
    if (value < target) return std::min(target, value + step);
    return std::max(target, value - step);
}

bool held(const std::set<std::string, std::less<>>& keys, std::initializer_list<std::string_view> names) {
    for (std::string_view n : names)
        if (keys.count(n)) return true;
    return false;
}
}  // namespace

// Names outside the tables are ignored. Axis values are clamped to their own range: -0.5 on a
// trigger becomes 0, -1.5 on a stick becomes -1.
void InputCollector::applyPad(const RawInput& e) {
    if (e.kind == RawInput::Kind::PadAxis) {
        auto axis = padAxisNamed(e.name);
        if (!axis) return;
        // A broken device must not hold a pedal down: not a number reads as released.
        float v = std::isfinite(e.value) ? std::clamp(e.value, padAxisMin(*axis), 1.0f) : 0.0f;
        state_.padAxes[size_t(*axis)] = v;
        return;
    }
    if (auto button = padButtonNamed(e.name))
        state_.padButtons[size_t(*button)] = e.kind == RawInput::Kind::PadButtonDown;
}

const InputState& InputCollector::sample(double dt) {
    InputState& s = state_;
    for (auto& d : down_) {
        // Taken before any event is applied, so the movement reported below covers all of this
        // frame's moves.
        d.last = d.at;
        d.began = false;
    }
    s.keysReleased.clear();
    s.scrollWheel = 0.0f;
    std::vector<TouchPoint> ended;  // reported for this one frame
    std::vector<RawInput> later;
    for (const RawInput& e : pending_) {
        auto it = std::find_if(down_.begin(), down_.end(), [&](const Down& d) { return d.id == e.pointer; });
        bool isPointer = e.kind == RawInput::Kind::PointerDown || e.kind == RawInput::Kind::PointerMove ||
                         e.kind == RawInput::Kind::PointerUp;
        // A tap shorter than a frame still shows as began in one frame and ended in the next.
        bool carried = std::any_of(later.begin(), later.end(), [&](const RawInput& l) { return l.pointer == e.pointer; });
        // Once one event of a pointer is held back, its later ones follow to keep their order.
        // With down, up, down in one frame, only the first down applies now; the next frame ends
        // that touch and begins another.
        if (isPointer && (carried || (e.kind == RawInput::Kind::PointerUp && it != down_.end() && it->began))) {
            later.push_back(e);
            continue;
        }
        switch (e.kind) {
            case RawInput::Kind::PointerDown:
                // A second down for a pointer already pressed is ignored.
                if (it == down_.end()) down_.push_back({e.pointer, e.at, e.at, true});
                break;
            case RawInput::Kind::PointerMove:
                if (it != down_.end()) it->at = e.at;
                break;
            case RawInput::Kind::PointerUp:
                if (it != down_.end()) {
                    it->at = e.at;
                    glm::vec2 from = it->began ? it->at : it->last;
                    ended.push_back({it->id, TouchPhase::Ended, e.at, e.at - from});
                    down_.erase(it);
                }
                break;
            case RawInput::Kind::KeyDown: s.keysHeld.insert(e.name); break;
            case RawInput::Kind::KeyUp:
                if (auto k = s.keysHeld.find(e.name); k != s.keysHeld.end()) s.keysHeld.erase(k);
                // Recorded even if the key was not held, so a press and release within one frame
                // still shows as released.
                s.keysReleased.insert(e.name);
                break;
            case RawInput::Kind::Wheel: s.scrollWheel += e.value * kWheelAxisScale; break;
            case RawInput::Kind::PadButtonDown:
            case RawInput::Kind::PadButtonUp:
            case RawInput::Kind::PadAxis: applyPad(e); break;
        }
        // Updated even when the pointer is not pressed; events held back do not reach this line.
        if (isPointer && e.pointer == 0) s.mousePosition = e.at;
    }
    pending_ = std::move(later);

    s.touches.clear();
    glm::vec2 mouseDelta{0.0f};
    for (const Down& d : down_) {
        TouchPoint t;
        t.id = d.id;
        t.position = d.at;
        // A new touch reports no movement even if it moved in the same frame; its position already
        // includes that move.
        t.deltaPosition = d.began ? glm::vec2(0.0f) : d.at - d.last;
        t.phase = d.began ? TouchPhase::Began
                          : (t.deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved);
        if (d.id == 0) mouseDelta = t.deltaPosition;
        s.touches.push_back(t);
    }
    for (const TouchPoint& t : ended) {
        if (t.id == 0) mouseDelta = t.deltaPosition;
        s.touches.push_back(t);
    }
    std::sort(s.touches.begin(), s.touches.end(), [](const TouchPoint& a, const TouchPoint& b) { return a.id < b.id; });
    // Ended touches have left down_ by now, so the button reads as up in the frame that reports
    // the end.
    s.mouseButton = !down_.empty();
    s.mouseDelta = mouseDelta;

    // Opposite keys cancel out: holding both "a" and "right" gives a target of 0.
    float h = float(held(s.keysHeld, {"right", "d"})) - float(held(s.keysHeld, {"left", "a"}));
    float v = float(held(s.keysHeld, {"up", "w"})) - float(held(s.keysHeld, {"down", "s"}));
    float step = float(dt) * kAxisRate;
    s.horizontal = ease(s.horizontal, h, step);
    s.vertical = ease(s.vertical, v, step);
    return s;
}

}  // namespace platform
