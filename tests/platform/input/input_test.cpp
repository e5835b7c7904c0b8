// Raw events to per-frame input: touch phases, movement, a tap shorter than a frame, axes.

#include <gtest/gtest.h>

#include "platform/input/input_state.h"

namespace platform {
namespace {

using K = RawInput::Kind;

RawInput pointer(K kind, int64_t id, float x, float y) { return {kind, id, {x, y}, "", 0.0f}; }
RawInput key(K kind, const char* name) { return {kind, 0, {}, name, 0.0f}; }

TEST(Input, TouchPhasesFollowDownMoveHoldUp) {
    InputCollector c;
    c.setScreenSize({1280, 720});
    c.push(pointer(K::PointerDown, 3, 100, 700));  // near the bottom of the screen
    const InputState& s = c.sample(1.0 / 60);
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(s.touches[0].position, glm::vec2(100, 20));  // y up from the bottom
    c.push(pointer(K::PointerMove, 3, 110, 690));
    c.sample(1.0 / 60);
    EXPECT_EQ(c.state().touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(c.state().touches[0].deltaPosition, glm::vec2(10, 10));
    c.sample(1.0 / 60);
    EXPECT_EQ(c.state().touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(c.state().touches[0].deltaPosition, glm::vec2(0, 0));
    c.push(pointer(K::PointerUp, 3, 110, 690));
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
    const InputState& s = c.sample(0.1);
    EXPECT_FLOAT_EQ(s.mouseX, 2.0f);
    EXPECT_FLOAT_EQ(s.mouseY, 1.0f);
    EXPECT_FLOAT_EQ(s.scrollWheel, 0.2f);
    EXPECT_NEAR(s.horizontal, 0.3f, 1e-6);  // eases in at 3 a second
    c.sample(1.0);
    EXPECT_FLOAT_EQ(c.state().horizontal, 1.0f);
    EXPECT_FLOAT_EQ(c.state().scrollWheel, 0.0f);
    c.push(key(K::KeyUp, "right"));
    c.push(key(K::KeyDown, "a"));
    c.sample(0.1);
    EXPECT_TRUE(c.state().keysReleased.count("right"));
    EXPECT_NEAR(c.state().horizontal, -0.3f, 1e-6);  // a reversal snaps through zero
    c.sample(0.1);
    EXPECT_FALSE(c.state().keysReleased.count("right"));
}

}  // namespace
}  // namespace platform
