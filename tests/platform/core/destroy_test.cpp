// Destroy: immediate stop, deferred completion, handle expiry, self-removal in creation/start.

#include <gtest/gtest.h>

#include "support/test_engine.h"

namespace platform::testing {
namespace {

TEST(Destroy, StopsAtOnceCompletesLaterAndExpiresHandles) {
    TestEngine t(1.0);  // no fixed steps in these two frames
    Probe *a = nullptr, *b = nullptr;
    t.start("s", [&](Engine&) {
        a = &t.probe("A");
        b = &t.probe("B", &a->gameObject());
    });
    t.step(1);
    Handle<GameObject> ha = &a->gameObject();
    Handle<Probe> hb = b;
    t.journal.lines.clear();
    a->atTick = [&](Probe&) { t.engine.destroy(a->gameObject()); };
    t.step(1);
    // Disabled at the call (children first), destroy hooks at the completion point (pre-order),
    // and nothing of the subtree ticks after the call, not even later in the same frame.
    EXPECT_EQ(t.journal.lines,
              (std::vector<std::string>{"A.tick", "B.disable", "A.disable", "A.destroy", "B.destroy"}));
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hb);
}

TEST(Destroy, TheObjectStillExistsUntilCompletion) {
    TestEngine t;
    Probe* a = nullptr;
    t.start("s", [&](Engine&) { a = &t.probe("A"); });
    a->gameObject().setTag("obstacles");
    Handle<GameObject> h = &a->gameObject();
    t.engine.destroy(a->gameObject());
    t.engine.destroy(a->gameObject());  // a second destroy is a no-op
    EXPECT_TRUE(h);
    EXPECT_TRUE(h->destroyMarked());
    EXPECT_EQ(t.engine.findWithTag("obstacles"), nullptr);  // finds skip marked objects
    t.step(1);
    EXPECT_FALSE(h);
    EXPECT_EQ(std::count(t.journal.lines.begin(), t.journal.lines.end(), "A.destroy"), 1);
}

TEST(Destroy, SelfRemovalInCreationHookMeansNoEnableNoStartNoTick) {
    TestEngine t;
    t.start("s", [&](Engine& e) {
        t.probe("Dup").atCreate = [&](Probe& self) { e.destroy(self.gameObject()); };
    });
    t.step(2);
    EXPECT_EQ(t.journal.lines, (std::vector<std::string>{"Dup.create", "Dup.destroy"}));
}

TEST(Destroy, SelfRemovalInStartHookMeansNoTickEvenInThatFrame) {
    TestEngine t;
    t.start("s", [&](Engine& e) {
        t.probe("Dup").atStart = [&](Probe& self) { e.destroy(self.gameObject()); };
    });
    t.step(2);
    EXPECT_EQ(t.journal.lines,
              (std::vector<std::string>{"Dup.create", "Dup.enable", "Dup.start", "Dup.disable", "Dup.destroy"}));
}

TEST(Destroy, ClassWideHandlesReadAbsentOnceTheEngineIsGone) {
    static Handle<Probe> instance;
    Journal j;
    {
        TestEngine t;
        t.start("s", [&](Engine&) { instance = &t.probe("Controller"); });
        EXPECT_TRUE(instance);
    }
    EXPECT_FALSE(instance);
}

}  // namespace
}  // namespace platform::testing
