// Scheduled calls: next-frame gate, repeating phase, independence from the active flag, and
// cancellation by destroy and by scene unload.

#include <gtest/gtest.h>

#include "support/test_engine.h"

namespace platform::testing {
namespace {

// Checks calls scheduled on a behaviour by stepping simulated frames and recording when, or how
// often, the callbacks run. The cases cover when a call comes due, how repeats keep their spacing,
// that switching the owner off does not hold calls back, and what cancels them.
TEST(Scheduled, TinyDelayFromATriggerCallbackFiresInTheNextFrame) {
    TestEngine t;
    Probe* p = nullptr;
    t.start("s", [&](Engine&) { p = &t.probe("P"); });
    p->recordTicks = false;
    uint64_t scheduledIn = 0, firedIn = 0;
    p->atTick = [&](Probe& self) {
        // The hook runs in each tick; without this guard scheduledIn would move on every frame and
        // the comparison would fail.
        if (scheduledIn) return;
        scheduledIn = Time::frameCount();
        self.schedule("Reset", 0.00001, [&] { firedIn = Time::frameCount(); });
    };
    t.step(3);
    EXPECT_EQ(firedIn, scheduledIn + 1);
}

TEST(Scheduled, RepeatingCallsKeepTheirPhase) {
    TestEngine t;
    Probe* p = nullptr;
    t.start("s", [&](Engine&) { p = &t.probe("P"); });
    p->recordTicks = false;
    std::vector<double> firedAt;
    p->scheduleRepeating("Load", 2.0, 3.0, [&] { firedAt.push_back(Time::time()); });
    // The next repeat after 11 would be 14, past the end. The tolerance below is one 0.05 s frame
    // plus rounding and does not grow with i, so lateness must not add up.
    t.simulate(12.0, 0.05);
    ASSERT_EQ(firedAt.size(), 4u);  // 2, 5, 8, 11
    for (size_t i = 0; i < firedAt.size(); ++i) EXPECT_NEAR(firedAt[i], 2.0 + 3.0 * double(i), 0.051);
}

TEST(Scheduled, FireOnInactiveOwnersAndDuplicatesCoexist) {
    TestEngine t;
    Probe* p = nullptr;
    t.start("s", [&](Engine&) { p = &t.probe("P"); });
    int calls = 0;
    p->schedule("collision", 0.1, [&] { ++calls; });
    t.step(1);
    // The first call is still pending here, so a second one that replaced it would leave calls at
    // 1.
    p->schedule("collision", 0.1, [&] { ++calls; });
    p->gameObject().setActive(false);
    p->setEnabled(false);
    EXPECT_TRUE(p->isScheduled("collision"));
    t.simulate(0.3);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(p->isScheduled("collision"));
}

TEST(Scheduled, CancelledByNameByDestroyAndByUnload) {
    TestEngine t;
    Probe *a = nullptr, *b = nullptr, *c = nullptr;
    t.start("s", [&](Engine&) {
        a = &t.probe("A");
        b = &t.probe("B");
        c = &t.probe("C");
    });
    t.engine.registerScene("other", [](Engine&) {});
    int fired = 0;
    a->schedule("x", 0.5, [&] { ++fired; });
    b->schedule("x", 0.5, [&] { ++fired; });
    c->schedule("x", 0.5, [&] { ++fired; });
    a->cancelScheduled("x");
    t.engine.destroy(b->gameObject());
    t.engine.loadScene("other");
    // The swap comes in the first frame of this run, long before the calls are due at 0.5 s.
    t.simulate(1.0);
    EXPECT_EQ(fired, 0);
}

TEST(Scheduled, RegisteredOperationsCanBeScheduledByName) {
    struct Counter : Behaviour {
        int hits = 0;
        void hit() { ++hits; }
    };
    ClassRegistry::global().define<Counter>("ScheduleCounter", [](ClassDef<Counter>& c) { c.op("hit", &Counter::hit); });
    TestEngine t;
    Counter* k = nullptr;
    t.start("s", [&](Engine& e) { k = &e.createObject("K").addComponent<Counter>(); });
    k->schedule("hit", 0.1);
    // Nothing is registered under this name, so it logs an error and adds no hit.
    k->schedule("missing", 0.1);
    EXPECT_TRUE(t.log.contains("no operation without arguments named missing"));
    t.simulate(0.2);
    EXPECT_EQ(k->hits, 1);
}

}  // namespace
}  // namespace platform::testing
