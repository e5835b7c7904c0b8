// The player's eased control: stepped steering eases in and back, the on-screen wheel stays
// direct, and a pedal against the motion builds while every other pedal passes at once.

#include "platform/vehicle/control_ramp.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

InputState keys(std::vector<const char*> held) {
    InputState s;
    for (const char* k : held) s.keysHeld.insert(k);
    return s;
}

InputState stick(float leftX, float leftTrigger = 0.0f) {
    InputState s;
    s.padAxes[size_t(PadAxis::LeftX)] = leftX;
    s.padAxes[size_t(PadAxis::LeftTrigger)] = leftTrigger;
    return s;
}

struct Driver {
    ControlRamp ramp;
    CarControl last;
    // Holds `devices` and `screen` for `seconds` of 60 Hz frames at `kmh`.
    CarControl hold(const InputState& devices, float seconds, float kmh = 0.0f,
                    const OnScreenInput& screen = {}) {
        for (int i = 0; i < int(std::lround(seconds / kFrame)); ++i)
            last = ramp.update(devices, screen, kmh, kFrame);
        return last;
    }
};

TEST(ControlRamp, SteppedSteeringEasesInToFullLockInAQuarterSecondAndEasesBack) {
    struct Step {
        const char* what;
        InputState devices;
        OnScreenInput screen;
        float seconds;
        float steer;  // expected after the step
    };
    const float q = kSteerRampSeconds;
    const Step drive[] = {
        {"a fifth of the ramp: a twenty-fifth of the lock", keys({"right"}), {}, 0.2f * q, 0.04f},
        {"three fifths: nine twenty-fifths", keys({"right"}), {}, 0.4f * q, 0.36f},
        {"a quarter second: full lock", keys({"right"}), {}, 0.4f * q, 1.0f},
        {"held on: stays at full lock", keys({"right"}), {}, 1.0f, 1.0f},
        {"let go: eases back, slowly at first", {}, {}, 0.4f * q, 0.84f},
        {"straight again after a quarter second", {}, {}, 0.6f * q, 0.0f},
        {"the other way: the on-screen arrow", {}, {false, false, true, false, {}}, q, -1.0f},
        {"reversed to the right: straight after a quarter second", keys({"d"}), {}, q, 0.0f},
        {"then on at full speed to the other lock", keys({"d"}), {}, 0.6f * q, 1.0f},
        {"a half-deflected stick settles at half lock", stick(0.5f), {}, 1.0f, 0.5f},
    };
    Driver d;
    for (const Step& s : drive) {
        SCOPED_TRACE(s.what);
        EXPECT_NEAR(d.hold(s.devices, s.seconds, 0.0f, s.screen).steer, s.steer, 0.02f);
    }

    // A tap is a small correction, not a lurch to full lock.
    Driver tap;
    EXPECT_LT(tap.hold(keys({"left"}), 0.1f).steer, -0.1f);
    EXPECT_GT(tap.last.steer, -0.2f);
    EXPECT_EQ(tap.hold({}, 0.15f).steer, 0.0f);
}

TEST(ControlRamp, TheOnScreenWheelSteersDirectlyAndTheStrongestStillWins) {
    Driver d;
    const OnScreenInput wheel{false, false, false, false, 0.7f};
    EXPECT_FLOAT_EQ(d.hold({}, kFrame, 0.0f, wheel).steer, 0.7f);
    // With the wheel shown the arrows do not steer, eased or not.
    EXPECT_FLOAT_EQ(d.hold({}, 1.0f, 0.0f, {false, false, true, false, 0.0f}).steer, 0.0f);
    // A key held against a light wheel wins once its ease passes the wheel.
    const OnScreenInput light{false, false, false, false, 0.3f};
    EXPECT_FLOAT_EQ(d.hold(keys({"left"}), kFrame, 0.0f, light).steer, 0.3f);
    EXPECT_FLOAT_EQ(d.hold(keys({"left"}), kSteerRampSeconds, 0.0f, light).steer, -1.0f);
    // A wheel out of range is clamped like any axis.
    EXPECT_FLOAT_EQ(d.hold({}, kFrame, 0.0f, {false, false, false, false, 3.0f}).steer, 1.0f);
}

TEST(ControlRamp, APedalAgainstTheMotionBuildsOverABrakeTimeEveryOtherPassesAtOnce) {
    struct Case {
        const char* what;
        InputState devices;
        float kmh;
        float seconds;
        float throttle;  // expected after `seconds`
    };
    const float b = kBrakeBuildSeconds;
    const Case cases[] = {
        {"braking forward: a third of the brake after a third of the time", keys({"down"}), 20.0f, b / 3,
         -1.0f / 3},
        {"braking forward: full after the build time", keys({"s"}), 20.0f, b, -1.0f},
        {"gas while rolling backwards brakes too", keys({"up"}), -8.0f, b / 2, 0.5f},
        {"a light trigger builds to its own depth", stick(0.0f, 0.4f), 20.0f, b, -0.4f},
        {"gas forward at once", keys({"up"}), 20.0f, kFrame, 1.0f},
        {"the brake pedal at a standstill (to reverse) at once", keys({"down"}), 0.5f, kFrame, -1.0f},
        {"reverse drive while reversing at once", keys({"down"}), -6.0f, kFrame, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Driver d;
        EXPECT_NEAR(d.hold(c.devices, c.seconds, c.kmh).throttle, c.throttle, 0.02f);
    }

    // Letting go releases at once, and the next stop builds again from nothing.
    Driver d;
    d.hold(keys({"down"}), b, 20.0f);
    EXPECT_EQ(d.hold({}, kFrame, 15.0f).throttle, 0.0f);
    EXPECT_NEAR(d.hold(keys({"down"}), kFrame, 15.0f).throttle, -kFrame / b, 1e-4f);
    // The handbrake is never eased.
    EXPECT_TRUE(d.hold(keys({"space"}), kFrame, 15.0f).handbrake);
}

TEST(ControlRamp, NoTimeOrBrokenTimeMovesNothingAndResetStartsAfresh) {
    ControlRamp ramp;
    for (const float dt : {0.0f, -0.1f, std::nanf(""), INFINITY}) {
        const CarControl c = ramp.update(keys({"right", "down"}), {}, 20.0f, dt);
        EXPECT_EQ(c.steer, 0.0f) << dt;
        EXPECT_EQ(c.throttle, 0.0f) << dt;
    }
    Driver d;
    d.hold(keys({"right", "down"}), 1.0f, 20.0f);
    d.ramp.reset();
    const CarControl c = d.ramp.update(keys({"right", "down"}), {}, 20.0f, kFrame);
    EXPECT_LT(c.steer, 0.01f);
    EXPECT_GT(c.throttle, -0.1f);
}

}  // namespace
}  // namespace platform
