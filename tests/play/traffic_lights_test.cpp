// The traffic light: a 15 s cycle on game time starting on red (5 s red, 3.5 s yellow, 6.5 s
// green), boundary values that keep the lamps as they are, a start value above the cycle that
// leaves the scene's lamps alone at first, and a frozen light at time scale 0.

#include "play/TrafficLightsControl1.h"
#include "props_fixture.h"

namespace platform::testing {
namespace {

class TrafficLight : public PropWorld {
  protected:
    /// A light whose lamps all start on; `timer1` is the scene's start value.
    void build(float timer1 = 15.0f, bool withYellow = true) {
        level([this, timer1, withYellow](Engine& e) {
            GameObject& pole = e.createObject("Light");
            light = &pole.addComponent<TrafficLightsControl1>();
            light->timer1 = timer1;
            light->red = &pole.createChild("Red");
            if (withYellow) light->yellow = &pole.createChild("Yellow");
            light->green = &pole.createChild("Green");
        });
    }
    /// The lamps that are on: "R", "Y", "G" in that order, e.g. "RYG" or "G".
    std::string lamps() const {
        std::string s;
        for (auto [lamp, letter] : {std::pair{&light->red, 'R'}, {&light->yellow, 'Y'}, {&light->green, 'G'}})
            if (GameObject* o = lamp->get(); o && o->activeSelf()) s += letter;
        return s;
    }
    TrafficLightsControl1* light = nullptr;
};

struct LampAt {
    int frame;  // frames of 1/64 s since the scene started
    const char* lamps;
};

TEST_F(TrafficLight, CyclesRedYellowGreenEveryFifteenSeconds) {
    build();
    // timer1 after frame n is 15 - n/64 (exact). 10 and 6.5 s left (frames 320 and 544) keep the
    // lamp of the phase before; 0 left (frame 960) keeps green and restarts the count at 15.
    const LampAt expected[] = {
        {1, "R"},   {319, "R"}, {320, "R"}, {321, "Y"}, {543, "Y"}, {544, "Y"},  {545, "G"},
        {959, "G"}, {960, "G"}, {961, "R"}, {1280, "R"}, {1281, "Y"}, {1505, "G"}, {1921, "R"},
    };
    int done = 0;
    for (const LampAt& e : expected) {
        frames(e.frame - done);
        done = e.frame;
        EXPECT_EQ(lamps(), e.lamps) << "frame " << e.frame;
    }
    EXPECT_EQ(light->timer1, 15.0f - 1.0f / 64.0f);  // restarted again at frame 1920
}

TEST_F(TrafficLight, AStartValueAboveTheCycleLeavesTheLampsAloneForTheFirstSeconds) {
    build(20.0f);
    frames(framesIn(5.0));  // timer1 down to exactly 15: still outside the cycle
    EXPECT_EQ(lamps(), "RYG");
    frames(1);
    EXPECT_EQ(lamps(), "R");
    frames(framesIn(5.0));
    EXPECT_EQ(lamps(), "Y");
}

TEST_F(TrafficLight, FreezesAtTimeScaleZeroAndGoesOnAfterwards) {
    build();
    seconds(4.0);
    ASSERT_EQ(lamps(), "R");
    t.engine.setTimeScale(0.0);
    frames(1);  // the new scale takes effect from the next frame
    const float held = light->timer1;
    seconds(20.0);
    EXPECT_EQ(light->timer1, held);
    EXPECT_EQ(lamps(), "R");
    t.engine.setTimeScale(1.0);
    seconds(1.5);
    EXPECT_EQ(lamps(), "Y");
}

TEST_F(TrafficLight, AMissingLampIsSkipped) {
    build(15.0f, /*withYellow=*/false);
    seconds(6.0);
    EXPECT_EQ(lamps(), "");  // red went off when yellow's phase began
    seconds(3.0);
    EXPECT_EQ(lamps(), "G");
}

}  // namespace
}  // namespace platform::testing
