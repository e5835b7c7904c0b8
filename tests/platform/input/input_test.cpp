// Raw events to per-frame input: touch phases, movement, a tap shorter than a frame, axes, the
// gamepad through the same queue; and the facade's one conversion to bottom-left pixels.

#include <cmath>

#include <SDL_gamecontroller.h>
#include <gtest/gtest.h>

#include "platform/input/input.h"

namespace platform {
namespace {

using K = RawInput::Kind;

// The three builders fill RawInput by position, in the order kind, id, position, name, value.
// Changing the order of those fields means changing every builder here, and the Wheel event
// written out by hand below.
RawInput pointer(K kind, int64_t id, float x, float y) { return {kind, id, {x, y}, "", 0.0f}; }
RawInput key(K kind, const char* name) { return {kind, 0, {}, name, 0.0f}; }
RawInput pad(K kind, const char* name, float value = 0.0f) { return {kind, 0, {}, name, value}; }

TEST(Input, TouchPhasesFollowDownMoveHoldUp) {
    InputCollector c;
    c.setScreenSize({1280, 720});
    c.push(pointer(K::PointerDown, 3, 100, 700));  // near the bottom of the screen
    const InputState& s = c.sample(1.0 / 60);
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(s.touches[0].position, glm::vec2(100, 700));  // the window's pixels, as they came
    // The y of a raw event grows downwards, so a finger going up from 700 to 690 gives a delta of
    // -10.
    c.push(pointer(K::PointerMove, 3, 110, 690));
    c.sample(1.0 / 60);
    EXPECT_EQ(c.state().touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(c.state().touches[0].deltaPosition, glm::vec2(10, -10));
    // A sample with nothing pushed keeps the finger in the list but turns it Stationary and clears
    // its delta; the movement belongs to one frame only.
    c.sample(1.0 / 60);
    EXPECT_EQ(c.state().touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(c.state().touches[0].deltaPosition, glm::vec2(0, 0));
    c.push(pointer(K::PointerUp, 3, 110, 690));
    // A lifted finger stays in the list for this one sample, so that code polling once a frame can
    // see Ended. The next sample drops it.
    c.sample(1.0 / 60);
    ASSERT_EQ(c.state().touches.size(), 1u);
    EXPECT_EQ(c.state().touches[0].phase, TouchPhase::Ended);
    c.sample(1.0 / 60);
    EXPECT_TRUE(c.state().touches.empty());
}

TEST(Input, ATapWithinOneFrameBeginsThenEndsInTheNextFrame) {
    InputCollector c;
    c.push(pointer(K::PointerDown, 0, 50, 50));
    c.push(pointer(K::PointerUp, 0, 50, 50));
    // Both events are already queued when this sample runs. It must report the press alone and
    // hold the release back for the next sample, or a frame would never see the button down.
    c.sample(1.0 / 60);
    ASSERT_EQ(c.state().touches.size(), 1u);
    EXPECT_EQ(c.state().touches[0].phase, TouchPhase::Began);
    EXPECT_TRUE(c.state().mouseButton);
    c.sample(1.0 / 60);
    ASSERT_EQ(c.state().touches.size(), 1u);
    EXPECT_EQ(c.state().touches[0].phase, TouchPhase::Ended);
    EXPECT_FALSE(c.state().mouseButton);
}

TEST(Input, TwoFingersAreOrderedById) {
    InputCollector c;
    // The higher id is pushed first, so the order checked below can't come from the order of
    // arrival.
    c.push(pointer(K::PointerDown, 9, 1, 1));
    c.push(pointer(K::PointerDown, 2, 5, 5));
    c.sample(1.0 / 60);
    ASSERT_EQ(c.state().touches.size(), 2u);
    EXPECT_EQ(c.state().touches[0].id, 2);
    EXPECT_EQ(c.state().touches[1].id, 9);
}

TEST(Input, AxesFromMouseWheelAndKeys) {
    InputCollector c;
    c.push(pointer(K::PointerDown, 0, 100, 100));
    c.sample(1.0 / 60);
    c.push(pointer(K::PointerMove, 0, 120, 90));
    c.push({K::Wheel, 0, {}, "", 2.0f});
    c.push(key(K::KeyDown, "right"));
    // Wheel and key act on the same 0.1 s sample: the wheel's 2.0 is scaled by a tenth to 0.2, and
    // the key moves the axis by 3 * 0.1 = 0.3.
    const InputState& s = c.sample(0.1);
    EXPECT_EQ(s.mouseDelta, glm::vec2(20, -10));
    EXPECT_FLOAT_EQ(s.scrollWheel, 0.2f);
    EXPECT_NEAR(s.horizontal, 0.3f, 1e-6);  // eases in at 3 a second
    // A whole second would add 3 to the axis, which stops at 1. The wheel holds for one sample, so
    // without a new event it is back at 0.
    c.sample(1.0);
    EXPECT_FLOAT_EQ(c.state().horizontal, 1.0f);
    EXPECT_FLOAT_EQ(c.state().scrollWheel, 0.0f);
    c.push(key(K::KeyUp, "right"));
    c.push(key(K::KeyDown, "a"));
    // Release and opposite press fall into one sample. The axis stands at 1, is set to 0 and then
    // moves 3 * 0.1 to -0.3; easing back without the snap would leave it at 0.7.
    c.sample(0.1);
    EXPECT_TRUE(c.state().keysReleased.count("right"));
    EXPECT_NEAR(c.state().horizontal, -0.3f, 1e-6);  // a reversal snaps through zero
    // A name stays in keysReleased for one sample, as Ended does for a touch.
    c.sample(0.1);
    EXPECT_FALSE(c.state().keysReleased.count("right"));
}

TEST(Input, GamepadEventsHoldUntilChangedAndStayInRange) {
    InputCollector c;
    c.push(pad(K::PadButtonDown, "a"));
    c.push(pad(K::PadAxis, "leftx", -0.5f));
    c.push(pad(K::PadAxis, "righttrigger", 1.7f));  // past full: clamped
    c.push(pad(K::PadAxis, "lefttrigger", -0.4f));  // a trigger has no negative side
    // NaN would pass a plain range comparison unnoticed; the axis has to read 0 afterwards.
    c.push(pad(K::PadAxis, "righty", std::nanf("")));
    c.push(pad(K::PadAxis, "nosuchaxis", 1.0f));  // changes nothing
    c.push(pad(K::PadButtonDown, "nosuchbutton"));
    c.sample(1.0 / 60);
    const InputState& s = c.sample(1.0 / 60);  // held across frames without new events
    EXPECT_TRUE(s.padButton(PadButton::A));
    EXPECT_FALSE(s.padButton(PadButton::B));
    EXPECT_FLOAT_EQ(s.padAxis(PadAxis::LeftX), -0.5f);
    EXPECT_FLOAT_EQ(s.padAxis(PadAxis::RightTrigger), 1.0f);
    EXPECT_FLOAT_EQ(s.padAxis(PadAxis::LeftTrigger), 0.0f);
    EXPECT_FLOAT_EQ(s.padAxis(PadAxis::RightY), 0.0f);
    c.push(pad(K::PadButtonUp, "a"));
    c.push(pad(K::PadAxis, "leftx", 0.0f));
    c.sample(1.0 / 60);
    EXPECT_FALSE(c.state().padButton(PadButton::A));
    EXPECT_FLOAT_EQ(c.state().padAxis(PadAxis::LeftX), 0.0f);
}

TEST(Input, PadNamesAreTheOnesSdlGives) {
    // The loops cast one index to both enums, so the counts must agree first. Each entry is then
    // checked both ways, enum to name and name to enum, which pins the order of the enums as well
    // as the spelling.
    ASSERT_EQ(kPadButtonCount, int(SDL_CONTROLLER_BUTTON_MAX));
    ASSERT_EQ(kPadAxisCount, int(SDL_CONTROLLER_AXIS_MAX));
    for (int i = 0; i < kPadButtonCount; ++i) {
        const char* sdl = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(i));
        ASSERT_NE(sdl, nullptr);
        EXPECT_EQ(padName(PadButton(i)), sdl);
        EXPECT_EQ(padButtonNamed(sdl), PadButton(i));
    }
    for (int i = 0; i < kPadAxisCount; ++i) {
        const char* sdl = SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(i));
        ASSERT_NE(sdl, nullptr);
        EXPECT_EQ(padName(PadAxis(i)), sdl);
        EXPECT_EQ(padAxisNamed(sdl), PadAxis(i));
    }
    EXPECT_FALSE(padButtonNamed("A"));  // SDL's names are lower-case
    EXPECT_FALSE(padAxisNamed("trigger"));
}

// The facade is where window pixels (origin top-left) become game code's (origin bottom-left).
TEST(Input, TheFacadeTurnsPixelsToTheBottomLeftOnce) {
    Log log(false);
    Engine engine(log);
    auto input = std::make_shared<InputModule>();
    engine.setService<InputModule>(input);
    engine.addModule(*input);
    input->setScreenSize({1280, 720});
    engine.registerScene("s", [](Engine&) {});
    engine.startFirstScene("s");
    // Pushed events reach the state when the engine runs a frame. Press and move get a frame each,
    // so the second one shows Moved with a delta.
    input->push(pointer(K::PointerDown, 0, 100, 700));
    engine.runFrame(1.0 / 60);
    input->push(pointer(K::PointerMove, 0, 130, 640));  // right and up on the screen
    engine.runFrame(1.0 / 60);
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    // With a height of 720, y 640 becomes 720 - 640 = 80. The delta only changes sign: 640 - 700 =
    // -60 becomes 60.
    EXPECT_EQ(t.position, glm::vec2(130, 80));
    EXPECT_EQ(t.deltaPosition, glm::vec2(30, 60));
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(130, 80));
    // The mouse axes are a tenth of the pixel delta: 30 gives 3 and 60 gives 6.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 6.0f);  // moving up is positive
    EXPECT_EQ(input->state().touches[0].position, glm::vec2(130, 640));  // the state keeps the window's
    // The flip is height - y with no pixel taken off, so the top edge maps to 720 and not to 719.
    EXPECT_EQ(toBottomLeft({0, 0}, 720), glm::vec2(0, 720));  // the top-left corner
}

}  // namespace
}  // namespace platform
