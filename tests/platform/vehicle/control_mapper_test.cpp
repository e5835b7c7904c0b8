// The player's input mapper: every source alone, sources together (the strongest proposal per
// axis), and the order that settles ties.

#include <gtest/gtest.h>

#include "platform/vehicle/control_mapper.h"

namespace platform {
namespace {

// The cases fill this by position: keys, stick, right trigger, left trigger, button. Whatever is
// left out is at rest.
struct Devices {
    std::vector<const char*> keys;
    float leftX = 0, rightTrigger = 0, leftTrigger = 0;
    bool padA = false;
};

// Builds the input by hand, so the mapper is tested without an engine or real devices.
InputState stateOf(const Devices& d) {
    InputState s;
    for (const char* k : d.keys) s.keysHeld.insert(k);
    s.padAxes[size_t(PadAxis::LeftX)] = d.leftX;
    s.padAxes[size_t(PadAxis::RightTrigger)] = d.rightTrigger;
    s.padAxes[size_t(PadAxis::LeftTrigger)] = d.leftTrigger;
    s.padButtons[size_t(PadButton::A)] = d.padA;
    return s;
}

// The screen's fields are gas, brake, left arrow, right arrow and wheel. An empty wheel means it
// is not shown, while 0.0f means it is shown and centred, which is enough to silence the arrows.
struct Case {
    const char* what;
    Devices devices;
    OnScreenInput screen;
    CarControl expected;
};

// Opposite inputs within the keys or the triggers subtract, as in 0.8 - 0.3 = 0.5, but between
// sources the larger magnitude wins and nothing is added: the down key at -1 against a trigger at
// 0.5 gives -1, not -0.5. Throttle and steer are settled apart, so they may come from different
// sources. The stick's dead zone ends between 0.11 and 0.12, and a value past it goes through
// unscaled: -0.12 stays -0.12.
TEST(ControlMapper, TurnsEverySourceAndTheirMixIntoOneControl) {
    const Case cases[] = {
        {"nothing held", {}, {}, {0, 0, false}},
        // Keys alone.
        {"up is the gas", {{"up"}}, {}, {1, 0, false}},
        {"w is the gas too", {{"w"}}, {}, {1, 0, false}},
        {"down brakes", {{"down"}}, {}, {-1, 0, false}},
        {"s brakes too", {{"s"}}, {}, {-1, 0, false}},
        {"up and down cancel", {{"up", "down"}}, {}, {0, 0, false}},
        {"right steers right", {{"right"}}, {}, {0, 1, false}},
        {"a steers left", {{"a"}}, {}, {0, -1, false}},
        {"d and left cancel", {{"d", "left"}}, {}, {0, 0, false}},
        {"space pulls the handbrake", {{"space"}}, {}, {0, 0, true}},
        {"other keys do nothing", {{"escape", "q"}}, {}, {0, 0, false}},
        // The gamepad alone.
        {"right trigger is the gas", {{}, 0, 0.6f, 0}, {}, {0.6f, 0, false}},
        {"left trigger brakes", {{}, 0, 0, 0.3f}, {}, {-0.3f, 0, false}},
        {"both triggers: the difference", {{}, 0, 0.8f, 0.3f}, {}, {0.5f, 0, false}},
        {"the stick steers", {{}, -0.7f, 0, 0}, {}, {0, -0.7f, false}},
        {"a resting stick is straight", {{}, 0.11f, 0, 0}, {}, {0, 0, false}},
        {"just past the dead zone steers", {{}, -0.12f, 0, 0}, {}, {0, -0.12f, false}},
        {"button a pulls the handbrake", {{}, 0, 0, 0, true}, {}, {0, 0, true}},
        // The on-screen controls alone.
        {"the gas pedal", {}, {true, false, false, false, {}}, {1, 0, false}},
        {"the brake pedal", {}, {false, true, false, false, {}}, {-1, 0, false}},
        {"both pedals: the gas wins", {}, {true, true, false, false, {}}, {1, 0, false}},
        {"the left arrow", {}, {false, false, true, false, {}}, {0, -1, false}},
        {"both arrows cancel", {}, {false, false, true, true, {}}, {0, 0, false}},
        {"the wheel steers", {}, {false, false, false, false, 0.4f}, {0, 0.4f, false}},
        {"with the wheel shown the arrows do not", {}, {false, false, false, true, 0.0f}, {0, 0, false}},
        // Together: the strongest proposal on each axis.
        {"a full key beats a light trigger", {{"down"}, 0, 0.5f, 0}, {}, {-1, 0, false}},
        {"a deep stick beats a light wheel", {{}, 0.9f, 0, 0}, {false, false, false, false, -0.3f}, {0, 0.9f, false}},
        {"a hard wheel beats a light stick", {{}, 0.2f, 0, 0}, {false, false, false, false, -0.8f}, {0, -0.8f, false}},
        {"axes mix across sources", {{"left"}, 0, 0.7f, 0}, {true, false, false, false, {}}, {1, -1, false}},
        {"keys steer while the pad drives", {{"right"}, 0, 0.4f, 0}, {}, {0.4f, 1, false}},
        {"any source pulls the handbrake", {{}, 0, 0, 0, true}, {true, false, false, false, {}}, {1, 0, true}},
        // Ties keep the earlier source: keys, then the gamepad, then the screen.
        {"key gas against the screen brake", {{"up"}}, {false, true, false, false, {}}, {1, 0, false}},
        {"full stick against the key", {{"left"}, 1.0f, 0, 0}, {}, {0, -1, false}},
        {"full triggers against the screen", {{}, 0, 0, 1.0f}, {true, false, false, false, {}}, {-1, 0, false}},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, since all of them share the same checks.
        SCOPED_TRACE(c.what);
        CarControl got = mapPlayerControl(stateOf(c.devices), c.screen);
        // Allows for rounding, because the trigger difference is computed in floats and need not
        // equal the written 0.5 to the last bit.
        EXPECT_FLOAT_EQ(got.throttle, c.expected.throttle);
        EXPECT_FLOAT_EQ(got.steer, c.expected.steer);
        EXPECT_EQ(got.handbrake, c.expected.handbrake);
    }
}

}  // namespace
}  // namespace platform
